/*
 * Replays the stored seeds for the item-file and image readers as ordinary tests. Each test lists
 * its corpus directory, looks up every seed found there in a table of expected outcomes, and
 * passes the bytes to readItemFileBytes or readImageBytes, the same functions the fuzzers call. A
 * file in the directory with no row in its table fails the test, so adding a seed means adding its
 * row as well.
 */
#include "fixture.h"
#include "inputchecks.h"

#include <QDir>
#include <QFile>
#include <map>

namespace {
QByteArray seedBytes(const QDir& corpus, const QString& seed) {
    QFile f(corpus.filePath(seed));
    // EXPECT is used because ASSERT needs a function returning void; a seed that can't be opened
    // fails the test and goes on as empty bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << seed.toStdString();
    return f.readAll();
}

// The pointer is good only while the array lives unchanged, so callers keep it in a named local.
const std::uint8_t* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}

// What each item-file seed must give: refused, or read whole with so many records in
// physical order and through the title key (which leaves out the header record).
struct ItemFileSeed {
    bool opens;
    long records = 0;
    long keyed = 0;
};

const std::map<QString, ItemFileSeed> itemFileSeeds = {
    {"empty.trv", {false}},
    {"text.trv", {false}},
    {"header-only.trv", {false}},
    {"other.db", {false}},
    {"truncated-8k.trv", {false}},
    // Its changed bytes lie in a page's free space.
    {"flipped.trv", {true, 3, 2}},
    {"whole.trv", {true, 3, 2}},
    {"whole-512.trv", {true, 2, 1}},
    {"truncated-512.trv", {false}},
    {"flipped-512.trv", {false}},
    {"key-flipped-512.trv", {true, 2, 1}},
};

TEST(FuzzCorpus, ItemFileSeedsAreRefusedWithAMessageOrReadWhole) {
    const QDir corpus(QStringLiteral(ITEMFILE_CORPUS_DIR));
    const QStringList seeds = corpus.entryList(QDir::Files);
    // An empty or missing directory would otherwise pass, with no seed checked.
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString& seed : seeds) {
        SCOPED_TRACE(seed.toStdString());
        // This must stop the test, as at() below throws for a name not in the map.
        ASSERT_TRUE(itemFileSeeds.count(seed)) << "a seed without its expected outcome";
        const ItemFileSeed& expected = itemFileSeeds.at(seed);
        const QByteArray bytes = seedBytes(corpus, seed);
        const ItemFileReading reading =
            readItemFileBytes(bytesOf(bytes), std::size_t(bytes.size()));
        if (!expected.opens) {
            EXPECT_TRUE(reading.refusedWithAMessage()) << reading.refusal;
            continue;
        }
        EXPECT_TRUE(reading.readWhole())
            << reading.refusal << " " << reading.physicalEnd << " " << reading.keyedEnd;
        EXPECT_EQ(reading.records, expected.records);
        EXPECT_EQ(reading.keyed, expected.keyed);
    }
}

// Whether each photo seed decodes; under every name alike, within the bounds.
const std::map<QString, bool> imageSeeds = {
    {"empty.img", false}, {"huge-header.gif", false}, {"truncated.png", false}, {"tiny.bmp", true},
    {"tiny.gif", true},   {"tiny.jpg", true},         {"tiny.pcx", true},       {"tiny.png", true},
};

TEST(FuzzCorpus, ImageSeedsAreRefusedOrDecodedWithinBounds) {
    const QDir corpus(QStringLiteral(IMAGE_CORPUS_DIR));
    const QStringList seeds = corpus.entryList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString& seed : seeds) {
        SCOPED_TRACE(seed.toStdString());
        ASSERT_TRUE(imageSeeds.count(seed)) << "a seed without its expected outcome";
        const QByteArray bytes = seedBytes(corpus, seed);
        const std::vector<ImageReading> readings =
            readImageBytes(bytesOf(bytes), std::size_t(bytes.size()));
        EXPECT_TRUE(withinBounds(readings));
        // There is one reading for each file name tried, and all must agree with the seed's single
        // flag, so an extension can't change the outcome.
        for (const ImageReading& r : readings)
            EXPECT_EQ(r.size.isValid(), imageSeeds.at(seed)) << r.name.toStdString();
    }
}
} // namespace
