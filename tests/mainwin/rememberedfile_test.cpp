/*
 * Checks which item file a start opens and under what path it is remembered. The tests write item
 * files, set or leave the remembered entry, start the window, sometimes from another current
 * folder, and compare the rows shown with the setting. One starts the window by hand to give it a
 * file before start-up, and one follows a photo's relative path from the item file to the
 * thumbnail and the full picture.
 */
#include "mainwindowfixture.h"

#include "mainwin/rememberedfile.h"
#include "platform/settings.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <sqlite3.h>

namespace {
QString remembered() {
    return Settings::get(settingsFile, "CurrentFile", "ZephiraFile");
}

TEST_F(MainWindowTest, TheFileInUseIsRememberedWholeAndOpenedFromAnyFolder) {
    writeItemFile("Example.trv", {{"Lamp", "Lighting", "Attic"}});
    start();
    EXPECT_EQ(remembered(), QDir::current().absoluteFilePath("Example.trv"));
    // The first window is gone before the second start, so that start has the settings alone to go
    // by.
    window.reset();
    QDir().mkdir("Elsewhere");
    QDir::setCurrent("Elsewhere");
    start();
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    // The file was found by its full path, so no new one was made in the folder started from.
    EXPECT_FALSE(QFile::exists("Newfile.trv"));
}

// A file given on the command line opens, before the one remembered, whether or not the
// settings file can be written.
TEST_F(MainWindowTest, AGivenFileOpensWhetherOrNotTheSettingsCanBeWritten) {
    writeItemFile("Given.trv", {{"Lamp", "Lighting", "Attic"}});
    writeItemFile("Example.trv", {{"Chair", "", "Hall"}});
    rememberItemFile("Example.trv");
    QFile blocker("blocker"); // a file where the settings' folder would be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The second settings path runs through blocker, which is a file, so its folder cannot be made
    // and nothing can be saved there.
    for (const QString& settings :
         {settingsFile, QDir::current().absoluteFilePath("blocker/TrovellaManager.ini")}) {
        // make_unique builds the new window before the assignment destroys the old one, so the old
        // one is let go first.
        window.reset();
        script().expectWindow("", [](QDialog& splash) {
            splash.reject();
            return 0;
        });
        window = std::make_unique<Orvanta>(settings);
        // Set between construction and startUp(), which then opens this file in preference to the
        // one remembered.
        window->inventory().path = QDir::current().absoluteFilePath("Given.trv");
        window->startUp(screen);
        settle();
        EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"}) << settings.toStdString();
        EXPECT_TRUE(window->windowTitle().endsWith(" (Given.trv)")) << settings.toStdString();
        EXPECT_TRUE(script().messages().empty()) << script().lastMessage().text.toStdString();
    }
}

TEST_F(MainWindowTest, AFileNamedThroughOtherFoldersIsRememberedByItsPlainFullPath) {
    QDir().mkdir("Sub");
    writeItemFile("Items.trv", {{"Lamp", "Lighting", "Attic"}});
    // Sub has to exist for this path to lead anywhere; what is remembered afterwards has "Sub/.."
    // taken out.
    rememberItemFile("Sub/../Items.trv");
    start();
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_EQ(remembered(), QDir::current().absoluteFilePath("Items.trv"));
    EXPECT_TRUE(window->windowTitle().endsWith(" (Items.trv)"));
}

// A photo named without a folder, as the sample inventory's are, is found beside the item
// file wherever the program starts.
TEST_F(MainWindowTest, APhotoPathWithoutAFolderIsTakenFromTheItemFilesFolder) {
    QDir().mkpath("Inventory/photos");
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::magenta);
    ASSERT_TRUE(photo.save("Inventory/photos/lamp.png"));
    writeItemFile("Inventory/Items.trv", {{"Lamp", "Lighting", "Attic"}});
    sqlite3* db = nullptr;
    // The path is written straight into the file, so it is certain to be there without a folder
    // when the window reads it.
    ASSERT_EQ(sqlite3_open("Inventory/Items.trv", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE item SET graphicfile = 'photos/lamp.png' WHERE title = 'Lamp'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    rememberItemFile(QDir::current().absoluteFilePath("Inventory/Items.trv"));
    start([] { script().expectMessage("Keep the Photos", Modal::No); });
    awaitPageCheck();
    const QImage thumbnail = qobject_cast<QLabel*>(window->control(Feq::IMAGE))->pixmap().toImage();
    // The middle is compared because scaling or a border could change the colour at the edges.
    EXPECT_EQ(thumbnail.pixelColor(thumbnail.rect().center()), QColor(Qt::magenta));
    // Filled in when the picture window opens. A default QSize is invalid, so the check also fails
    // if the window does not open.
    QSize shown;
    script().expectWindow("Display Graphic", [&shown](QDialog& d) {
        // Measured without the screen's scale factor, so the picture counts as 40 by 20 on a
        // high-density screen too.
        shown = d.findChild<QLabel*>("image")->pixmap().deviceIndependentSize().toSize();
        return 1;
    });
    press(Feq::IMAGEBUTTON);
    EXPECT_EQ(shown, QSize(40, 20));
}
} // namespace
