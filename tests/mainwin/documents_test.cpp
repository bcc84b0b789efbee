/*
 * Drives the documents window as a user would, with scripted answers to the windows and file
 * choices that come up, and checks its rows, the main window's photo box and the files on disk. A
 * test makes its pictures and papers in the current directory, opens an item file, and works in a
 * callback that runs while the documents window is open. Answers are registered before the press
 * or click that needs them. Pictures are filled with one colour, so the pixel in the middle tells
 * which one is shown. Tests that open a document replace the URL opener, which catches the path
 * instead of starting a viewer.
 */
#include "mainwindowfixture.h"

#include "infowin/webpages.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>
#include <sqlite3.h>

namespace {
// Shared steps for the document tests. The static helpers take the open window and find its
// widgets by object name, so a renamed widget gives a null pointer here rather than a compile
// error.
class DocumentsTest : public MainWindowTest {
protected:
    void TearDown() override {
        // The openers set by the tests capture local variables by reference. Clearing them first
        // keeps the base class's teardown from calling one whose variables are gone.
        setUrlOpener({});
        MainWindowTest::TearDown();
    }

    static QString picture(const QString& name, QColor colour) {
        // The name is relative to the current directory, and a second call with the same name
        // writes over the first picture. The absolute path returned suits the file dialogs and
        // drops.
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(colour);
        image.save(name);
        return QDir::current().absoluteFilePath(name);
    }
    static QString paper(const QString& name) {
        // The content is the same whatever the name, so a test can vary the suffix alone. The file
        // is closed as the function returns, so its bytes are written out before the caller uses
        // the path.
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4 receipt of the lamp\n");
        return QDir::current().absoluteFilePath(name);
    }

    // Opens the window from its button, lets act use it and closes it.
    void inWindow(const std::function<void(QDialog&)>& act) {
        // The answer has to be in place before the press that brings the window up. It takes a
        // copy of act, and hands back the dialog's result after clicking the window's own close
        // button.
        script().expectWindow("Documents", [act](QDialog& documents) {
            act(documents);
            documents.findChild<QPushButton*>("close")->click();
            return documents.result();
        });
        press(Feq::DOCUMENTSBUTTON);
    }

    // The rows as the user reads them: document, kind, date, note.
    static QStringList rowsOf(QDialog& window) {
        // Empty cells keep their separators: a picture with neither date nor note reads "lamp.png
        // (main photo) | Photo |  | ", with a space at the end.
        QStringList out;
        auto* list = window.findChild<QTreeWidget*>("documents");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            out << QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}.join(" | ");
        }
        return out;
    }
    // The colour in the middle of a row's picture.
    static QColor thumbnailColour(QDialog& window, int row) {
        auto* list = window.findChild<QTreeWidget*>("documents");
        // A row without a picture gives a null image and so an invalid colour, which differs from
        // every real colour. Comparisons with EXPECT_NE therefore also hold when there is no
        // thumbnail at all.
        const QImage shown = list->topLevelItem(row)->icon(0).pixmap(list->iconSize()).toImage();
        return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }
    static QString stateOf(QDialog& window) {
        return window.findChild<QPlainTextEdit*>("state")->toPlainText();
    }
    static void select(QDialog& window, int row) {
        auto* list = window.findChild<QTreeWidget*>("documents");
        list->setCurrentItem(list->topLevelItem(row));
    }
    static void click(QDialog& window, const char* button) {
        auto* b = window.findChild<QPushButton*>(button);
        // Clicking a disabled button does nothing in Qt, so the state is asserted first to make
        // that a failure. The assertion leaves this helper only; the calling test goes on.
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }
    static void type(QDialog& window, const char* field, const QString& text) {
        auto* edit = window.findChild<QLineEdit*>(field);
        // Selecting the old text makes the first typed key replace it, and Return then commits the
        // field. With an empty text no key replaces the selection, so this can't clear a field.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void addThroughDialog(QDialog& documents, const QStringList& paths) {
        // The file choice is scripted before the click that asks for it. Rows are added in the
        // order of the paths, which later calls of select rely on.
        script().expectFiles("Add Documents", paths);
        click(documents, "add");
    }

    // The colour at the middle of the main window's photo box.
    QColor photoBoxColour() const {
        // The cast is unchecked, so the control has to be a QLabel. With an empty box the position
        // lies outside the image and the colour is invalid, so it equals none of the test colours.
        const QImage shown = static_cast<QLabel*>(window->control(Feq::IMAGE))->pixmap().toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }

    // The one stored copy in the inventory's documents folder.
    static QString storedCopy() {
        // Gives an empty string when the folder holds no file or several, so callers assert that
        // it is not empty before they use the path.
        const QStringList files = QDir("Items.files").entryList(QDir::Files);
        return files.size() == 1 ? "Items.files/" + files.first() : QString();
    }
};

// Works in two openings of the window: the first adds and edits, and the second reads the rows
// back, which shows that the entries outlive the window they were typed in.
TEST_F(DocumentsTest, DocumentsAddedByChoiceAndByDropAreListedWithKindDateAndNote) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    const QString lamp = picture("lamp.png", Qt::darkGreen);
    const QString receipt = paper("receipt.pdf");
    const QString plate = picture("plate.png", Qt::gray);
    inWindow([&](QDialog& w) {
        EXPECT_TRUE(rowsOf(w).isEmpty());
        EXPECT_TRUE(stateOf(w).contains("No documents yet")) << stateOf(w).toStdString();
        addThroughDialog(w, {lamp, receipt});
        // Rows count from zero in the order added: the lamp is 0, the receipt 1 and the plate
        // dropped later 2.
        select(w, 1);
        w.findChild<QComboBox*>("kind")->setCurrentIndex(2);
        type(w, "note", "Bought at the fair");
        type(w, "date", "3/15/2021");
        // A file dropped on the window is added as the chosen ones are.
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(plate)});
        // A drop is offered first and delivered after. Both events are sent straight to the window
        // and hold a pointer to the same mime data, which has to outlive them.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(&w, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(&w, &drop);
        select(w, 2);
        w.findChild<QComboBox*>("kind")->setCurrentIndex(1);
    });
    inWindow([&](QDialog& w) {
        // The date typed as 3/15/2021 comes back with two-digit month and day. The first picture
        // became the main photo by itself, while the plate added later did not.
        EXPECT_EQ(rowsOf(w), QStringList({"lamp.png (main photo) | Photo |  | ",
                                          "receipt.pdf | Receipt | 03/15/2021 | Bought at the fair",
                                          "plate.png | Serial Plate |  | "}));
        EXPECT_EQ(thumbnailColour(w, 0), QColor(Qt::darkGreen));
        EXPECT_EQ(thumbnailColour(w, 2), QColor(Qt::gray));
        // Open hands the stored copy, with the original's bytes, to the desktop's viewer.
        QString opened;
        // Returning true reports the document as opened. The path is kept for comparing the copy
        // with the receipt.
        setUrlOpener([&](const QUrl& url) {
            opened = url.toLocalFile();
            return true;
        });
        select(w, 1);
        click(w, "open");
        QFile copy(opened);
        // A failed assertion leaves just this callback, so inWindow still clicks the close button
        // and the modal window does not stay open.
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << opened.toStdString();
        QFile original(receipt);
        original.open(QIODevice::ReadOnly);
        EXPECT_EQ(copy.readAll(), original.readAll());
    });
}

// Follows the main photo from the first picture added to one chosen later, and checks that the
// photo box and the full-size window both follow it.
TEST_F(DocumentsTest, TheMainPhotoIsShownInThePhotoBoxAndByViewGraphic) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    // "Add Graphic" keeps the picture with the item and, as it has none, makes it its photo.
    script().expectFile("Pick a Photo", picture("red.png", Qt::red));
    press(Feq::ADDBUTTON);
    EXPECT_EQ(photoBoxColour(), QColor(Qt::red));
    inWindow([&](QDialog& w) {
        EXPECT_EQ(rowsOf(w).size(), 1);
        EXPECT_TRUE(rowsOf(w).first().startsWith("red.png (main photo) | Photo"));
        addThroughDialog(w, {picture("green.png", Qt::green)});
        select(w, 1);
        click(w, "mainPhoto");
        // The mark moves rather than being added: the green row gains "(main photo)" and the red
        // row loses it, though both stay in place.
        EXPECT_TRUE(rowsOf(w)[1].startsWith("green.png (main photo)"));
        EXPECT_TRUE(rowsOf(w)[0].startsWith("red.png | "));
    });
    // Shown instead of the file the photo path names.
    EXPECT_EQ(photoBoxColour(), QColor(Qt::green));
    QImage viewed;
    script().expectWindow("Display Graphic", [&](QDialog& w) {
        // The image is taken out while the window is open, as its label can't be relied on after
        // it closes.
        viewed = w.findChild<QLabel*>("image")->pixmap().toImage();
        return 1;
    });
    press(Feq::IMAGEBUTTON);
    EXPECT_EQ(viewed.pixelColor(viewed.width() / 2, viewed.height() / 2), QColor(Qt::green));
}

// Another program may change the photo file while its item is shown: a save shows the
// photo as the file now holds it.
TEST_F(DocumentsTest, APhotoFileChangedOnDiskIsShownAfterTheSave) {
    // A BMP as Qt writes it is uncompressed, so red and blue pictures of the same 120 by 90 pixels
    // take the same number of bytes. Only the time and the content can then show the change.
    const QString lamp = picture("lamp.bmp", Qt::red);
    writeItemFile("Items.trv", {{"Lamp", "Lighting", "Hall"}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("Items.trv", &db), SQLITE_OK);
    // With no WHERE clause each record of the item table gets the path, so the shown item has it
    // whatever its position.
    const QByteArray update = "UPDATE item SET graphicfile = '" + lamp.toUtf8() + "'";
    ASSERT_EQ(sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    // The test's own connection is closed before the program opens the same file.
    sqlite3_close(db);
    rememberItemFile(QDir::current().absoluteFilePath("Items.trv"));
    // Answering No leaves the photo outside the store, so the photo box goes on depending on the
    // file that the test changes below.
    start([] { script().expectMessage("Keep the Photos", Modal::No); });
    awaitPageCheck();
    EXPECT_EQ(photoBoxColour(), QColor(Qt::red));
    typeInto(Feq::MOV_LOCATION, "Attic");
    // A first save with the picture untouched still shows red. It sets the state from which the
    // change on disk has to be noticed.
    press(Feq::SAVE);
    EXPECT_EQ(photoBoxColour(), QColor(Qt::red));
    // Of as many bytes as before: its later time tells it apart.
    const QDateTime firstWritten = QFileInfo(lamp).lastModified();
    picture("lamp.bmp", Qt::blue);
    QFile changed(lamp);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // The time is set by hand because both writes may fall within one tick of the file system's
    // clock. One second more than the first time is enough to differ, and the file must be open
    // for setFileTime.
    ASSERT_TRUE(changed.setFileTime(firstWritten.addSecs(1), QFileDevice::FileModificationTime));
    changed.close();
    typeInto(Feq::MOV_LOCATION, "Hall");
    press(Feq::SAVE);
    EXPECT_EQ(photoBoxColour(), QColor(Qt::blue));
}

// Removes the main photo, then expects Undo to restore the document, its mark as main photo and
// the picture in the box together.
TEST_F(DocumentsTest, UndoBringsBackARemovedDocument) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    inWindow([&](QDialog& w) {
        addThroughDialog(w, {picture("lamp.png", Qt::darkGreen), paper("receipt.pdf")});
        select(w, 0);
        click(w, "remove");
        EXPECT_EQ(rowsOf(w).size(), 1);
        EXPECT_TRUE(rowsOf(w).first().startsWith("receipt.pdf"));
    });
    EXPECT_NE(photoBoxColour(), QColor(Qt::darkGreen));
    ASSERT_TRUE(window->controlEnabled(Feq::UNDO));
    press(Feq::UNDO);
    inWindow([&](QDialog& w) {
        ASSERT_EQ(rowsOf(w).size(), 2);
        // The rows are joined before the search because the place where the restored document is
        // listed does not matter here.
        EXPECT_TRUE(rowsOf(w).join("\n").contains("lamp.png (main photo) | Photo"));
    });
    EXPECT_EQ(photoBoxColour(), QColor(Qt::darkGreen));
    // One Undo uses up the removal and the button goes off, so adding the two documents is
    // expected to leave no undo entry of its own.
    EXPECT_FALSE(window->controlEnabled(Feq::UNDO));
}

TEST_F(DocumentsTest, ItemsImportedWithTheSameStampsKeepTheirDocumentsApart) {
    // Written without created stamps, as items imported without them are.
    startWith({{"Clock", "Decor", "Hall"}, {"Lamp", "Lighting", "Hall"}});
    // The receipt goes to the Clock, the item shown after the start. The Lamp in row 2 must then
    // list nothing, and going back to row 1 must find the receipt again.
    inWindow([&](QDialog& w) { addThroughDialog(w, {paper("receipt.pdf")}); });
    clickRow(2);
    inWindow([&](QDialog& w) { EXPECT_TRUE(rowsOf(w).isEmpty()); });
    clickRow(1);
    inWindow([&](QDialog& w) { EXPECT_EQ(rowsOf(w).size(), 1); });
}

// A stored copy that is gone or no longer what was added is named, with what to do,
// and never shown.
struct DamageCase {
    const char* name;
    std::function<void(const QString& stored)> damage;
    const char* told;
};

class DamagedDocument : public DocumentsTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDocument, IsToldInTheWindowAndNotShown) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    script().expectFile("Pick a Photo", picture("lamp.png", Qt::red));
    press(Feq::ADDBUTTON);
    // Looked up before the damage is done, since a missing copy could not be found afterwards.
    const QString stored = storedCopy();
    ASSERT_FALSE(stored.isEmpty());
    GetParam().damage(stored);
    inWindow([&](QDialog& w) {
        ASSERT_EQ(rowsOf(w).size(), 1);
        // Passes for an empty thumbnail as well as for one of another colour; what matters is that
        // the spoiled red picture is not shown.
        EXPECT_NE(thumbnailColour(w, 0), QColor(Qt::red));
        EXPECT_TRUE(stateOf(w).contains("\"lamp.png\"")) << stateOf(w).toStdString();
        EXPECT_TRUE(stateOf(w).contains(GetParam().told)) << stateOf(w).toStdString();
        // The row is selected first, so that a disabled Open button is due to the damage and not
        // to the lack of a selection.
        select(w, 0);
        EXPECT_FALSE(w.findChild<QPushButton*>("open")->isEnabled());
    });
    // Nor is another picture shown in its place.
    EXPECT_NE(photoBoxColour(), QColor(Qt::red));
    EXPECT_TRUE(window->control(Feq::IMAGE)->toolTip().contains("lamp.png"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedDocument,
                         testing::Values(DamageCase{"Changed",
                                                    [](const QString& stored) {
                                                        QFile f(stored);
                                                        // The stored copy may be read-only, so the owner's
                                                        // write permission is added first. Opening with
                                                        // WriteOnly then empties the file, and the new text
                                                        // replaces the whole picture.
                                                        f.setPermissions(f.permissions() |
                                                                         QFile::WriteOwner);
                                                        f.open(QIODevice::WriteOnly);
                                                        f.write("not the photo");
                                                    },
                                                    "changed"},
                                         DamageCase{"Missing",
                                                    [](const QString& stored) {
                                                        QFile f(stored);
                                                        // Some systems refuse to delete a read-only file, so
                                                        // write permission is added here too.
                                                        f.setPermissions(f.permissions() |
                                                                         QFile::WriteOwner);
                                                        f.remove();
                                                    },
                                                    "missing"}),
                         [](const testing::TestParamInfo<DamageCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

// The viewer gets a copy that keeps the original's type only when it is a known document
// type, so that it never runs what it was meant to show; the copy goes with the program.
struct ViewedName {
    // A document's file name and the suffix expected on the copy handed to the viewer. An empty
    // copySuffix means that the copy must have none.
    const char* name;
    const char* copySuffix;
};

// GoogleTest finds this by its name and argument types, and prints the file name in messages
// instead of the raw bytes of the struct.
void PrintTo(const ViewedName& v, std::ostream* os) {
    *os << v.name;
}

class ViewerCopyTest : public DocumentsTest, public testing::WithParamInterface<ViewedName> {};

TEST_P(ViewerCopyTest, KeepsOnlyAKnownTypeAndGoesWhenTheProgramEnds) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    // The same PDF text is written under each name, so the suffix alone decides the outcome:
    // setup.sh loses its type although its content is that of receipt.pdf.
    const QString original = paper(GetParam().name);
    QString opened;
    setUrlOpener([&](const QUrl& url) {
        opened = url.toLocalFile();
        return true;
    });
    inWindow([&](QDialog& w) {
        addThroughDialog(w, {original});
        select(w, 0);
        click(w, "open");
    });
    ASSERT_FALSE(opened.isEmpty());
    // The comparison respects case: plate.JPG must keep "JPG" and not become "jpg".
    EXPECT_EQ(QFileInfo(opened).suffix(), GetParam().copySuffix) << opened.toStdString();
    QFile copy(opened);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << opened.toStdString();
    EXPECT_EQ(copy.readAll(), "%PDF-1.4 receipt of the lamp\n");
    // Closed before the window is destroyed, because an open file can't be deleted on some
    // systems.
    copy.close();
    // Destroying the main window stands for the end of the program. Both the copy and the folder
    // made for it must be gone afterwards.
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(opened));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(opened).absolutePath()));
}

INSTANTIATE_TEST_SUITE_P(DocumentsTest, ViewerCopyTest,
                         testing::Values(ViewedName{"receipt.pdf", "pdf"},
                                         ViewedName{"plate.JPG", "JPG"},
                                         ViewedName{"manual.docx", "docx"},
                                         ViewedName{"setup.sh", ""}, ViewedName{"page.html", ""},
                                         ViewedName{"start.desktop", ""}, ViewedName{"notes", ""}),
                         [](const auto& row) {
                             QString name = row.param.name;
                             // Test names may not contain dots, so plate.JPG becomes plate_JPG.
                             return name.replace('.', '_').toStdString();
                         });

// A run that ended without removing its copies, as one ended by the system does, leaves a
// folder that the next run's first copy removes.
TEST_F(DocumentsTest, CopiesLeftByAnEndedRunGoWithTheNextRunsFirstCopy) {
    // A temporary folder of the test's own: other tests' runs clear ended runs' folders too.
    const std::optional<QByteArray> temp =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    // Set before the first use of QDir::temp below, so that the test's folder and the program's
    // copies go to the same place.
    qputenv("TMPDIR", QDir::currentPath().toLocal8Bit());
    // Puts the variable back, or removes it if it was not set, also when an assertion ends the
    // test early.
    const auto restore =
        qScopeGuard([&] { temp ? qputenv("TMPDIR", *temp) : qunsetenv("TMPDIR"); });
    QProcess ended;
    ended.start("true", {});
    ASSERT_TRUE(ended.waitForStarted());
    // Read while the process counts as started, as QProcess gives 0 once it has finished. Waiting
    // for the end then leaves a process number that belonged to a real, ended run.
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString left = QDir::temp().filePath(QStringLiteral("trovella-view-%1-aBcDeF").arg(pid));
    ASSERT_TRUE(QDir().mkpath(left));
    // Creates an empty file and closes it at once. With a file inside, the folder can't be removed
    // as an empty one.
    QFile(left + "/document-xYzWvU.pdf").open(QIODevice::WriteOnly);
    startWith({{"Lamp", "Lighting", "Hall"}});
    setUrlOpener([](const QUrl&) { return true; });
    inWindow([&](QDialog& w) {
        // Starting the program and opening the window leave the old folder alone; it goes when the
        // first copy is made by the click on Open.
        EXPECT_TRUE(QFileInfo::exists(left));
        addThroughDialog(w, {paper("receipt.pdf")});
        select(w, 0);
        click(w, "open");
    });
    EXPECT_FALSE(QFileInfo::exists(left));
}

// A file that opens with photos named outside its store offers once to keep them with it;
// only a Yes takes them in, and the photo box then shows the kept copy.
class KeepPhotosOffer : public DocumentsTest, public testing::WithParamInterface<int> {};

TEST_P(KeepPhotosOffer, IsAskedOnceAnOpenAndOnlyAYesKeepsThem) {
    const bool yes = GetParam() == Modal::Yes;
    const QString lamp = picture("lamp.bmp", Qt::red);
    writeItemFile("Items.trv", {{"Lamp", "Lighting", "Hall"}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("Items.trv", &db), SQLITE_OK);
    // The photo is named by a relative path, which has to be found from the folder of the item
    // file.
    const QByteArray update = "UPDATE item SET graphicfile = 'lamp.bmp' WHERE title = 'Lamp'";
    ASSERT_EQ(sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    rememberItemFile(QDir::current().absoluteFilePath("Items.trv"));
    start([&] {
        script().expectMessage("Keep the Photos", GetParam());
        // Only a Yes leads to the second window. The offer is scripted once for the whole test, so
        // the saves below have no answer ready for another one.
        if (yes)
            script().expectWindow("Keeping the Photos");
    });
    awaitPageCheck();
    settle();
    // The store's folder serves as evidence of the answer: it must exist after a Yes and must not
    // after a No.
    EXPECT_EQ(QFile::exists("Items.files"), yes);
    // A reload after a save asks no more.
    typeInto(Feq::MOV_LOCATION, "Attic");
    press(Feq::SAVE);
    // Even after a Yes the record keeps the path it had. The last record is read because a save
    // puts the new version at the end.
    EXPECT_EQ(recordsOf("Items.trv").back().photoFile.trimmed(), "lamp.bmp");
    // With the original gone, only a kept copy can still give the red picture, so the last check
    // holds for Yes and fails to find red for No.
    QFile::remove(lamp);
    typeInto(Feq::MOV_LOCATION, "Hall");
    press(Feq::SAVE);
    EXPECT_EQ(photoBoxColour() == QColor(Qt::red), yes);
}

INSTANTIATE_TEST_SUITE_P(Answers, KeepPhotosOffer, testing::Values(Modal::Yes, Modal::No),
                         [](const testing::TestParamInfo<int>& paramInfo) {
                             return std::string(paramInfo.param == Modal::Yes ? "Yes" : "No");
                         });
} // namespace
