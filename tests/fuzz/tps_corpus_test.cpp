/*
 * Runs checkTpsBytes on each seed, on shortened copies and on copies with random bytes written
 * over them. The generator starts from a fixed number and runs on through all the seeds, so adding
 * a seed changes the damage done to those after it.
 */
#include "fixture.h"
#include "tpscheck.h"

#include <QDir>
#include <QFile>
#include <random>

namespace {
// Each seed whole, cut short and with bytes changed at seeded places.
TEST(TpsFuzzCorpus, SeedsAndTheirDamagedCopiesAreReadOrRefused) {
    const QDir corpus(QStringLiteral(TPS_CORPUS_DIR));
    const QStringList seeds = corpus.entryList(QDir::Files);
    ASSERT_GE(seeds.size(), 8);
    std::mt19937 random(25);
    for (const QString& seed : seeds) {
        QFile f(corpus.filePath(seed));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray read = f.readAll();
        const std::vector<std::uint8_t> bytes(read.begin(), read.end());
        SCOPED_TRACE(seed.toStdString());
        EXPECT_TRUE(checkTpsBytes(bytes.data(), bytes.size()));
        // A seed of 200 bytes is cut to 0, 61, 122 and 183 bytes.
        for (std::size_t size = 0; size < bytes.size(); size += 61)
            EXPECT_TRUE(checkTpsBytes(bytes.data(), size)) << size;
        for (int copy = 0; copy < 50; ++copy) {
            auto damaged = bytes;
            // Places may repeat, so at most four bytes differ. The range needs a seed of at least
            // one byte.
            for (int change = 0; change < 4; ++change)
                damaged[std::uniform_int_distribution<std::size_t>(0, damaged.size() - 1)(random)] =
                    std::uint8_t(random());
            EXPECT_TRUE(checkTpsBytes(damaged.data(), damaged.size())) << copy;
        }
    }
}
} // namespace
