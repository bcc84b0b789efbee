/*
 * Kills a running CSV import at random moments and checks what the file it was writing looks like
 * when opened afterwards. One export makes the CSV file and one undisturbed import is timed; each
 * round then starts a new import process and kills it after a random delay within that time. The
 * outcome is counted as absent or refused, as needing its keys rebuilt, or as complete. A file
 * that opens without an error but holds another number of records fails the test, and so does a
 * change to the CSV file.
 */
#include "crashseed.h"
#include "succeeded.h"
#include "fixture.h"

#include "interchange/csvconversion.h"
#include "storage/itemfile.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <random>

namespace {
// If the file cannot be opened this is the digest of no bytes, which differs from that of the
// filled CSV file, so a lost source counts as changed.
QByteArray digest(const QString& name) {
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// An export of an item file of the given number of items, as a user's CSV file.
void writeCsv(const QString& csv, int items) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("source.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_TRUE(succeeded(file.stream()));
    for (int i = 0; i < items; ++i) {
        r.clear();
        r.title = QStringLiteral("Item %1").arg(i);
        r.room = QStringLiteral("Room %1").arg(i % 17);
        r.description = QString(400, QLatin1Char('d'));
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
    }
    EXPECT_TRUE(succeeded(file.flush()));
    file.close();
    // The window has to be announced before the export that opens it.
    script().expectWindow("Converting File");
    ASSERT_TRUE(exportToCsv({QStringLiteral("source.trv"), csv}));
}

// Starts the import by the companion tool, which runs the program's own import.
QProcess* startImport(const QString& csv, const QString& target) {
    // The caller owns the process; the test puts it into a unique_ptr at once.
    auto* p = new QProcess;
    p->start(QStringLiteral(TROVELLA_TOOL), {"import-csv", csv, target, "--force"});
    p->waitForStarted();
    return p;
}

class CrashDuringImport : public TrovellaTest {};

TEST_F(CrashDuringImport, LeavesAWholeFileOrOneWhoseKeysMustBeRebuilt) {
    const int items = 5000;
    // Unset, zero, negative or not a number, the variable gives 12 rounds.
    const int rounds = qEnvironmentVariableIntValue("TROVELLA_IMPORT_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("TROVELLA_IMPORT_ROUNDS")
                           : 12;
    writeCsv("big.csv", items);
    const QByteArray source = digest("big.csv");

    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProcess> whole(startImport("big.csv", "whole.trv"));
    ASSERT_TRUE(whole->waitForFinished(120000));
    ASSERT_EQ(whole->exitCode(), 0) << whole->readAllStandardError().toStdString();
    const qint64 importMs = clock.elapsed();

    const unsigned seed = crashSeed();
    SCOPED_TRACE(seedNote(seed));
    std::mt19937 random(seed);
    int complete = 0, rebuild = 0, refused = 0, silentPartial = 0, sourceChanged = 0;
    for (int round = 0; round < rounds; ++round) {
        // Without this, the file of the round before could be taken for this round's result.
        QFile::remove("target.trv");
        std::unique_ptr<QProcess> import(startImport("big.csv", "target.trv"));
        // The measured time includes starting the process, while this delay begins once it has
        // started, so a long delay may let the import finish. The bounds need importMs to be at
        // least 5.
        QThread::msleep(std::uniform_int_distribution<int>(5, int(importMs))(random));
        import->kill();
        import->waitForFinished(10000);
        sourceChanged += digest("big.csv") == source ? 0 : 1;
        if (!QFile::exists("target.trv")) {
            std::printf("  round %d: absent\n", round);
            ++refused;
            continue;
        }
        ItemRecord r;
        ItemFile target(r);
        target.setName("target.trv");
        // Opened as the main window opens it, which also rolls back what the crash left.
        const Result opened = target.open();
        // Accepted, because the user is told: the file does not pass as whole.
        if (opened.code() == ErrorCode::KeyFileMustBeRebuilt) {
            ++rebuild;
        } else if (opened.code() != ErrorCode::None) {
            std::printf("  round %d: refused with %ld\n", round, opened.code());
            ++refused;
        } else if (target.records() == items + 1) {
            // A whole file counts one record more than its items, here 5001.
            ++complete;
        } else {
            ++silentPartial;
            ADD_FAILURE() << "round " << round << ": a file of " << target.records()
                          << " records opens as whole";
        }
    }
    std::printf("crash during import: seed %u, rounds %d, complete %d, keys to rebuild %d, refused or "
                "absent %d, opened with missing items %d, sources changed %d\n",
                seed, rounds, complete, rebuild, refused, silentPartial, sourceChanged);
    // The other counts vary with the moment of the kill and are only printed.
    EXPECT_EQ(silentPartial, 0);
    EXPECT_EQ(sourceChanged, 0);
}
} // namespace
