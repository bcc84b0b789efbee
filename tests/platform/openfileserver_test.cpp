#include "fixture.h"

#include "platform/openfileserver.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QSignalSpy>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// What a second start asks, from a thread of its own while this one answers.
bool askedFromAnotherStart(const QString& file) {
    QFutureWatcher<bool> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([file] { return showInRunningProgram(file); }));
    if (!watcher.isFinished())
        loop.exec();
    return watcher.result();
}

QString path(const QString& name) {
    return QDir::current().absoluteFilePath(name);
}

class OpenFileServerTest : public TrovellaTest {};

TEST_F(OpenFileServerTest, ASecondStartOnTheServedFileIsAnsweredWhateverNameLeadsThere) {
    QDir().mkdir("Sub");
    QFile(path("Items.trv")).open(QIODevice::WriteOnly);
    OpenFileServer server;
    QSignalSpy shown(&server, &OpenFileServer::showRequested);
    ASSERT_TRUE(server.serve(path("Items.trv")));
    EXPECT_TRUE(askedFromAnotherStart(path("Items.trv")));
    EXPECT_TRUE(askedFromAnotherStart(path("Sub/../Items.trv")));
    ASSERT_TRUE(QFile::link(path("Items.trv"), path("Link.trv")));
    EXPECT_TRUE(askedFromAnotherStart(path("Link.trv")));
    EXPECT_EQ(shown.count(), 3);
    // Another file is no business of this program.
    EXPECT_FALSE(askedFromAnotherStart(path("Other.trv")));
    EXPECT_EQ(shown.count(), 3);
}

TEST_F(OpenFileServerTest, AfterSwitchingFilesOnlyTheNewOneIsAnswered) {
    OpenFileServer server;
    QSignalSpy shown(&server, &OpenFileServer::showRequested);
    ASSERT_TRUE(server.serve(path("Items.trv")));
    ASSERT_TRUE(server.serve(path("Other.trv")));
    EXPECT_FALSE(askedFromAnotherStart(path("Items.trv")));
    EXPECT_TRUE(askedFromAnotherStart(path("Other.trv")));
    server.stop();
    EXPECT_FALSE(askedFromAnotherStart(path("Other.trv")));
    EXPECT_EQ(shown.count(), 1);
}

// A program that ended without taking its socket away leaves it behind: the next one
// serving the file takes its place.
TEST_F(OpenFileServerTest, ASocketLeftByAProgramThatEndedIsTakenOver) {
    QFile left(openFileSocket(path("Items.trv")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    OpenFileServer server;
    ASSERT_TRUE(server.serve(path("Items.trv")));
    EXPECT_TRUE(askedFromAnotherStart(path("Items.trv")));
}

// A second program does not take the socket of one that answers on it.
TEST_F(OpenFileServerTest, TheSocketOfARunningProgramIsNotTaken) {
    OpenFileServer running;
    ASSERT_TRUE(running.serve(path("Items.trv")));
    OpenFileServer second;
    EXPECT_FALSE(second.serve(path("Items.trv")));
    QSignalSpy shown(&running, &OpenFileServer::showRequested);
    EXPECT_TRUE(askedFromAnotherStart(path("Items.trv")));
    EXPECT_EQ(shown.count(), 1);
}
} // namespace
