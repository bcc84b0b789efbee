/*
 * Runs each file of the corpus directory, whose path is set at build time, through checkCsvReader,
 * so that the fuzz rules are also tested without a fuzzer.
 */
#include "fixture.h"
#include "fuzz/csvreadercheck.h"

#include <QDir>
#include <QFile>

namespace {
TEST(CsvReaderCorpus, EveryFileReadsWithinTheRules) {
    const QDir corpus(QStringLiteral(CSV_CORPUS_DIR));
    const QStringList names = corpus.entryList(QDir::Files);
    // A missing or empty directory would otherwise pass with nothing checked.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(checkCsvReader(file.readAll()), QString()) << name.toStdString();
    }
}
} // namespace
