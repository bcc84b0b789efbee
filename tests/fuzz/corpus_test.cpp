#include "fixture.h"
#include "inputchecks.h"

#include <QDir>
#include <QFile>

namespace {
// Every seed of a fuzzer's corpus, run through the same check as the fuzzer.
void replay(const char* folder, void (*check)(const std::uint8_t*, std::size_t)) {
    const QDir corpus(QString::fromLatin1(folder));
    const QStringList seeds = corpus.entryList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty()) << folder;
    for (const QString& seed : seeds) {
        QFile f(corpus.filePath(seed));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << seed.toStdString();
        const QByteArray bytes = f.readAll();
        SCOPED_TRACE(seed.toStdString());
        check(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    }
}

TEST(FuzzCorpus, ItemFileSeedsAreRefusedOrReadWhole) {
    replay(ITEMFILE_CORPUS_DIR, checkItemFileBytes);
}

TEST(FuzzCorpus, ImageSeedsAreRefusedOrDecodedWithinBounds) {
    replay(IMAGE_CORPUS_DIR, checkImageBytes);
}
} // namespace
