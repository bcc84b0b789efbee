#include "conversionfixture.h"
#include "recordgenerator.h"
#include "runsql.h"

#include "platform/stdtime.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace {
class RoundTrip : public ConversionTest {
protected:
    // An item file of its header and count records made from the seed.
    static void makeGeneratedItemFile(const QString& name, unsigned seed, int count) {
        RecordGenerator generate(seed);
        std::vector<ItemRecord> items;
        for (int i = 0; i < count; ++i)
            items.push_back(generate.record());
        makeItemFile(name, items);
    }
};

TEST_F(RoundTrip, ImportingAnExportGivesEveryFieldBackButTheThreeNeverCopied) {
    makeGeneratedItemFile("Items.trv", 20240305, 300);
    exportFile("Items.trv");
    importFile("Items.CSV");
    const std::vector<ItemRecord> source = itemsOf("Items.trv");
    const std::vector<ItemRecord> imported = itemsOf("Items.TRV");
    ASSERT_EQ(source.size(), 301u);
    ASSERT_EQ(imported.size(), source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
        ASSERT_TRUE(imported[i] == converted(source[i]))
            << "record " << i << ": " << source[i].title.trimmed().toStdString();
    EXPECT_EQ(shownCount, "301");
}

std::string sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// The bytes an export writes and what an import stores are contracts of their own: kept
// exactly, not only field for field.
TEST_F(RoundTrip, AnExportAndItsImportKeepTheirExactBytes) {
    StdTime::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30)); });
    makeGeneratedItemFile("Items.trv", 20261221, 60);
    exportFile("Items.trv");
    EXPECT_EQ(sha256(bytesOf("Items.CSV")),
              "9162814a21e6700121ace092e2e1b64de0897b671cedd0f229cef350de7a100a");
    importFile("Items.CSV");
    EXPECT_EQ(sha256(storedContent("Items.TRV")),
              "125cd9baa703c43be278da73a920a546916f1bef92bd7d3bd17f028276f25c89");

    // A spreadsheet's file: a byte-order mark, blanks around values, unquoted texts, a text
    // longer than its column, LF line ends and a Ctrl-Z at the end.
    writeFile("Sheet.csv",
              "\xef\xbb\xbfLamp , \"  Attic  \", 12.5 ,\"\",\"\",Light,Hall,\"\",\"\",\"\",\"\","
              " -3 ,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\", 1 ,80000, 2 ,80001,3,\"\",\"\",7,"
              "\"a\nb\",\"Fair   \",\"" +
                  QByteArray(5100, 's') + "\"\n\x1a");
    script().expectFile("Select File to Convert from .CSV.", "Sheet.csv");
    script().expectWindow("Converting File from .CSV");
    script().expectMessage("Texts Cut");
    convertFromCsv(inUse.fileInUse());
    EXPECT_EQ(sha256(storedContent("Sheet.TRV")),
              "67a39a69374a38179ff96adaa1ce1c127ba9777a0ddc808a3a975424df27e780");
}
} // namespace
