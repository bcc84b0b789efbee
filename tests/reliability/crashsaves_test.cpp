/*
 * Kills a child process in the middle of its saves, round after round on the same file, and checks
 * that what it reported as committed is still there. The parent creates 20 items and notes the
 * position of each; the child announces each step with a begin line and confirms it with a commit
 * line. After a kill the parent takes in the remaining lines, compares the file with its notes and
 * carries them into the next round.
 */
#include "crashseed.h"
#include "fixture.h"
#include "itemfilecheck.h"
#include "succeeded.h"

#include "storage/itemfile.h"

#include <QDir>
#include <QProcess>
#include <QThread>

#include <map>
#include <random>

namespace {
constexpr int itemCount = 20;

int roundsWanted() {
    const int rounds = qEnvironmentVariableIntValue("TROVELLA_CRASH_ROUNDS");
    return rounds > 0 ? rounds : 200;
}

// What the child acknowledged: each item's live position (0 once deleted).
struct Acknowledged {
    std::map<int, std::int64_t> live;
    // The item whose begin line has no commit line yet, or 0 for none; item numbers start at 1.
    int inFlight = 0;
    int commits = 0;

    void read(QProcess& child) {
        // Only whole lines are taken, so a commit line cut off by the kill leaves its item in
        // flight. "begin 7 x" puts item 7 in flight; "commit 7 42" notes position 42 for it and
        // clears the mark.
        while (child.canReadLine()) {
            const QList<QByteArray> words = child.readLine().trimmed().split(' ');
            if (words.size() == 3 && words[0] == "begin")
                inFlight = words[1].toInt();
            if (words.size() == 3 && words[0] == "commit") {
                live[words[1].toInt()] = words[2].toLongLong();
                inFlight = 0;
                ++commits;
            }
        }
    }
};

class CrashDuringSaves : public TrovellaTest {};

TEST_F(CrashDuringSaves, EveryAcknowledgedCommitSurvivesAKill) {
    const unsigned seed = crashSeed();
    SCOPED_TRACE(seedNote(seed));
    std::mt19937 random(seed);
    const QString name = QDir::current().absoluteFilePath(QStringLiteral("Crash.trv"));
    Acknowledged acknowledged;
    {
        ItemRecord record;
        ItemFile file(record);
        file.setName(name);
        EXPECT_TRUE(succeeded(createItemFile(file)));
        EXPECT_TRUE(succeeded(file.open()));
        for (int id = 1; id <= itemCount; ++id) {
            record.clear();
            record.title = QString::number(id);
            EXPECT_TRUE(succeeded(file.add()));
            acknowledged.live[id] = file.position();
        }
        file.close();
    }
    const int rounds = roundsWanted();
    int integrityFailures = 0, commitsLost = 0, notOneLiveVersion = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        // The child's own choices follow from the seed too.
        child.start(QStringLiteral(SAVE_CHILD), {name, QString::number(random())});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForReadyRead(10000));
        // Waiting for this line keeps the kill out of the child's start-up.
        ASSERT_EQ(child.readLine().trimmed(), "ready") << "round " << round;
        // Between 1 and 40 milliseconds, given in microseconds.
        QThread::usleep(std::uniform_int_distribution<unsigned>(1000, 39999)(random));
        ::kill(pid_t(child.processId()), SIGKILL);
        // This also collects the output still in the pipe, so the lines are read after it.
        child.waitForFinished(10000);
        acknowledged.read(child);

        const ItemFileCheck check = checkItemFile(name);
        integrityFailures += check.integrityOk ? 0 : 1;
        for (const auto& [id, position] : acknowledged.live) {
            const std::vector<std::int64_t> found = check.liveVersions(id);
            // An item in flight may have its old version, its new one or none, but not two at
            // once.
            if (id == acknowledged.inFlight) {
                notOneLiveVersion += found.size() > 1 ? 1 : 0;
                continue;
            }
            // With position 42 noted, finding 42 alone passes, none or two count as other than one
            // live version, and 41 alone counts as a lost commit. With 0 noted, anything found is
            // a lost deletion and counts as a lost commit.
            if (position != 0 && found.size() != 1)
                ++notOneLiveVersion;
            else if (found != std::vector<std::int64_t>(position == 0 ? 0 : 1, position))
                ++commitsLost;
        }
        // The in-flight step may or may not have reached the disk: take what it left.
        if (acknowledged.inFlight != 0) {
            const auto found = check.liveVersions(acknowledged.inFlight);
            // The next round is judged by this state, as the child goes on from the same file.
            acknowledged.live[acknowledged.inFlight] = found.empty() ? 0 : found.front();
            acknowledged.inFlight = 0;
        }
    }
    std::printf("crash during saves: seed %u, rounds %d, commits %d, integrity_check failures "
                "%d, acknowledged commits lost %d, items with other than one live version %d\n",
                seed, rounds, acknowledged.commits, integrityFailures, commitsLost,
                notOneLiveVersion);
    EXPECT_EQ(integrityFailures, 0);
    EXPECT_EQ(commitsLost, 0);
    EXPECT_EQ(notOneLiveVersion, 0);
}
} // namespace
