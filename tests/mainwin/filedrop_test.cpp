/*
 * Drops files on the main window and starts the program a second time on a file, checking which
 * files the window takes and what it then shows. A drop is made of two Qt events sent straight to
 * the window: the drag entering, which may be refused, and the drop itself. Files that need an
 * import lead to the same dialogs as File > Open, so those answers are queued before drop() is
 * called. The second start is played by a thread that asks the running window whether it has the
 * file open.
 */
#include "mainwindowfixture.h"
#include "tpsitemwriter.h"

#include "platform/openfileserver.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QMimeData>
#include <QtConcurrent/QtConcurrentRun>

namespace {
QString path(const QString& name) {
    return QDir::current().absoluteFilePath(name);
}

class FileDrop : public MainWindowTest {
protected:
    // Drags the files over the window and, when it takes them, drops them; whether it took
    // them.
    bool drop(const QStringList& names) {
        // The events keep only a pointer to this data, so it has to outlive both of them.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << QUrl::fromLocalFile(path(name));
        data.setUrls(urls);
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // As in a real drag, a refused enter event means that no drop follows. False therefore
        // covers both a refused drag and a refused drop.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        settle();
        return dropped.isAccepted();
    }
};

TEST_F(FileDrop, AnItemFileDroppedOpens) {
    writeItemFile("Other.trv", {{"Globe", "Maps", "Study"}});
    startWith({{"Lamp", "Lighting", "Attic"}});
    EXPECT_TRUE(drop({"Other.trv"}));
    EXPECT_EQ(rows(), QStringList{"Globe (Study)"});
    EXPECT_EQ(window->inventory().path, path("Other.trv"));
    EXPECT_TRUE(window->windowTitle().endsWith("(Other.trv)"));
}

// An older file and an archive offer their import, as File > Open does.
TEST_F(FileDrop, AnOlderFileDroppedIsConvertedAndOpened) {
    // The first record of an item file is its header, so an empty one is written ahead of the
    // globe.
    ItemRecord header, globe;
    globe.title = QStringLiteral("Globe");
    globe.category = QStringLiteral("Maps");
    globe.room = QStringLiteral("Study");
    // The sort keys are derived from the other fields, so they are built after the title, category
    // and room are set.
    buildKeys(globe);
    itemTpsWriter({header, globe}).write("Old.tps", {});
    startWith({{"Lamp", "Lighting", "Attic"}});
    script().expectFile("Save Converted File As ...", path("Old.trv"));
    script().expectWindow("Converting File from .TPS");
    script().expectMessage("File Converted");
    EXPECT_TRUE(drop({"Old.tps"}));
    EXPECT_EQ(rows(), QStringList{"Globe (Study)"});
}

TEST_F(FileDrop, AnArchiveDroppedOffersItsImport) {
    // An empty file is enough here: the question is asked before the content could matter, and it
    // is answered with No.
    QFile archive(path("Items.zip"));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.close();
    startWith({{"Lamp", "Lighting", "Attic"}});
    script().expectMessage("Open an Archive", Modal::No);
    EXPECT_TRUE(drop({"Items.zip"}));
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_EQ(window->inventory().path, path("Items.trv"));
}

// What File > Open would not open is not taken: the window shows no drop there.
TEST_F(FileDrop, OtherFilesAreNotTaken) {
    writeItemFile("Other.trv", {{"Globe", "Maps", "Study"}});
    QFile text(path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    startWith({{"Lamp", "Lighting", "Attic"}});
    // The three cases are a file of another kind, two item files at once, and an item file that
    // does not exist. Each of the two files dropped together could be opened alone, so it is their
    // number that is refused.
    for (const QStringList& names :
         {QStringList{"notes.txt"}, QStringList{"Other.trv", "Items.trv"}, QStringList{"Gone.trv"}})
        EXPECT_FALSE(drop(names)) << names.join(", ").toStdString();
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
}

// A second start on the file open in the window brings the window forward.
TEST_F(FileDrop, ASecondStartOnTheOpenFileBringsTheWindowForward) {
    writeItemFile("Other.trv", {{"Globe", "Maps", "Study"}});
    startWith({{"Lamp", "Lighting", "Attic"}});
    window->showMinimized();
    settle();
    // The request runs on another thread because the window must answer it from this one. Waiting
    // for the result without an event loop would keep the window from answering.
    const auto secondStart = [](const QString& file) {
        QFutureWatcher<bool> watcher;
        QEventLoop loop;
        // Connected before the future is set, so that the end of a quick call is not missed.
        QObject::connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(QtConcurrent::run([file] { return showInRunningProgram(file); }));
        if (!watcher.isFinished())
            loop.exec();
        return watcher.result();
    };
    // A file the window does not have open gives false and leaves the window minimized; existing
    // on disk is not enough.
    EXPECT_FALSE(secondStart(path("Other.trv")));
    EXPECT_TRUE(window->isMinimized());
    EXPECT_TRUE(secondStart(path("Items.trv")));
    EXPECT_FALSE(window->isMinimized());
    // Once another file is open, the first is no longer this window's.
    script().expectFile("Open a Different Trovella File", path("Other.trv"));
    choose(Feq::FILEOPEN);
    EXPECT_FALSE(secondStart(path("Items.trv")));
    EXPECT_TRUE(secondStart(path("Other.trv")));
}
} // namespace
