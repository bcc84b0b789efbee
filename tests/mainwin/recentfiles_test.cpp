#include "mainwindowfixture.h"

#include "filebytes.h"

#include "mainwin/rememberedfile.h"
#include "platform/settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {
QString path(const QString& name) {
    return QDir::current().absoluteFilePath(name);
}

class OpenRecent : public MainWindowTest {
protected:
    // The menu as the user opens it.
    QMenu& menu() const {
        auto* recent = window->menuBar()->findChild<QMenu*>(QStringLiteral("openRecent"));
        EXPECT_NE(recent, nullptr);
        emit recent->aboutToShow();
        return *recent;
    }
    QStringList shown() const {
        QStringList texts;
        for (const QAction* action : menu().actions())
            texts << action->text();
        return texts;
    }
    void chooseRecent(int n) {
        const QList<QAction*> actions = menu().actions();
        ASSERT_GE(actions.size(), n);
        actions.at(n - 1)->trigger();
        settle();
    }
    void open(const QString& name) {
        script().expectFile(QStringLiteral("Open a Different Trovella File"), path(name));
        choose(Feq::FILEOPEN);
    }
    static QStringList entries(const QStringList& names) {
        QStringList texts;
        for (const QString& name : names)
            texts << QStringLiteral("&%1 %2").arg(texts.size() + 1).arg(path(name));
        return texts;
    }
};

TEST_F(OpenRecent, ListsTheLastEightFilesTheRememberedFirstAndOpensThem) {
    const QStringList names{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    for (const QString& name : names)
        writeItemFile(name + ".trv", {{name + " item", "Things", "Hall"}});
    startWith({{"Lamp", "Lighting", "Attic"}});
    EXPECT_EQ(shown(), entries({"Items.trv"}));
    for (const QString& name : names)
        open(name + ".trv");
    EXPECT_EQ(shown(),
              entries({"J.trv", "I.trv", "H.trv", "G.trv", "F.trv", "E.trv", "D.trv", "C.trv"}));
    chooseRecent(5);
    EXPECT_EQ(rows(), QStringList{"F item (Hall)"});
    EXPECT_EQ(rememberedFile(settingsFile), path("F.trv"));
    const QStringList afterwards =
        entries({"F.trv", "J.trv", "I.trv", "H.trv", "G.trv", "E.trv", "D.trv", "C.trv"});
    EXPECT_EQ(shown(), afterwards);
    // The next start keeps them.
    window.reset();
    start();
    EXPECT_EQ(rows(), QStringList{"F item (Hall)"});
    EXPECT_EQ(shown(), afterwards);
}

// The remembered file comes first even when another window of the program opened the last
// one, or the settings were written by hand.
TEST_F(OpenRecent, TheRememberedFileIsFirst) {
    writeItemFile("Other.trv", {{"Globe", "Maps", "Study"}});
    startWith({{"Lamp", "Lighting", "Attic"}});
    open("Other.trv");
    rememberFile(settingsFile, path("Items.trv"));
    EXPECT_EQ(shown(), entries({"Items.trv", "Other.trv"}));
    // The settings hold the two, and no empty places for the others.
    const QByteArray settings = bytesOf(Settings::path(settingsFile));
    EXPECT_TRUE(settings.contains("File2=")) << settings.constData();
    EXPECT_FALSE(settings.contains("File3")) << settings.constData();
}

// A file of the list that is no longer there is told when chosen, never shown as an empty
// inventory of that name without a word.
TEST_F(OpenRecent, AFileGoneSinceIsTold) {
    writeItemFile("Other.trv", {{"Globe", "Maps", "Study"}});
    startWith({{"Lamp", "Lighting", "Attic"}});
    open("Other.trv");
    open("Items.trv");
    ASSERT_TRUE(QFile::remove("Other.trv"));
    script().expectMessage(QStringLiteral("Can't Open Trovella File"));
    chooseRecent(2);
    EXPECT_TRUE(script().lastMessage().text.contains(path("Other.trv")))
        << script().lastMessage().text.toStdString();
}

// An "&" in a folder's name is shown as written, not taken for the item's key.
TEST_F(OpenRecent, AnAmpersandOfAPathIsShownAsWritten) {
    QDir().mkdir("Tom & Jerry");
    writeItemFile("Tom & Jerry/Items.trv", {{"Lamp", "Lighting", "Attic"}});
    rememberItemFile(path("Tom & Jerry/Items.trv"));
    start();
    const QList<QAction*> actions = menu().actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.front()->text(), "&1 " + path("Tom && Jerry/Items.trv"));
}
} // namespace
