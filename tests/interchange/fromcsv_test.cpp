/*
 * Checks the conversion of comma-delimited text into an item file by running it against scripted
 * dialogs and reading the result back. Each test writes or exports a source, queues the file
 * choice, windows and messages it expects, and only then starts the conversion, because the
 * dialogs are answered from that script. The target takes the source's base name with .TRV, so
 * Sheet.csv becomes Sheet.TRV. Results are judged by the stored records, the message texts and the
 * count that importFile leaves in shownCount.
 */
#include "conversionfixture.h"
#include "succeeded.h"

#include "platform/stdtime.h"

#include <QDateTime>

namespace {
// A line of 31 values with the given title and room, everything else empty or 0.
QByteArray line(const QByteArray& title, const QByteArray& room = "") {
    // The order is that of the item columns: title is value 1, the amounts are values 3 and 12,
    // room is value 7. The title and room go in unescaped, so a quote in them would have to be
    // doubled by the caller. The closing CR LF lets lines be joined with +.
    return "\"" + title + "\",\"\",0.00,\"\",\"\",\"\",\"" + room +
           "\",\"\",\"\",\"\",\"\",0.00,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",0,0,0,0,0,\"\","
           "\"\",0,\"\",\"\",\"\"\r\n";
}

ItemRecord item(const char* title, const char* room = "") {
    ItemRecord r;
    r.title = title;
    r.room = room;
    return r;
}

using FROMCSVTest = ConversionTest;

// The import writes Lamp.TRV beside Lamp.trv, so the two names must be different files here;
// importFile scripts no question about replacing.
TEST_F(FROMCSVTest, ImportingAnExportGivesTheSourceRecords) {
    ItemRecord lamp = item("Lamp, \"big\"", "Attic");
    lamp.buyPrice = Amount::fromHundredths(123450);
    lamp.value = Amount::fromHundredths(-2000);
    // Line ends inside quoted text must not end the CSV line, whether CR LF or, as in history, a
    // bare LF.
    lamp.description = "Brass base\r\nGreen shade\r\nNeeds a new plug";
    lamp.history = "Bought\nat a fair";
    // These two are set so that the comparison with converted() shows they are dropped; left
    // blank, they would match even if they were copied.
    lamp.givenTo = "Ann";
    lamp.listByStars = 2;
    buildKeys(lamp);
    makeItemFile("Lamp.trv", {lamp});
    exportFile("Lamp.trv");
    importFile("Lamp.CSV");
    const std::vector<ItemRecord> source = itemsOf("Lamp.trv");
    const std::vector<ItemRecord> imported = itemsOf("Lamp.TRV");
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_TRUE(imported[0] == source[0]); // the header, stamps and all
    EXPECT_TRUE(imported[1] == converted(source[1]));
    EXPECT_EQ(imported[1].title, "Lamp, \"big\"");
    EXPECT_EQ(imported[1].description, "Brass base\r\nGreen shade\r\nNeeds a new plug");
    // The header's own line is counted too: one header and one item give 2.
    EXPECT_EQ(shownCount, "2");
}

TEST_F(FROMCSVTest, AFileWhoseFirstLineHasATitleGetsAFreshHeaderFirst) {
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 30));
    // The clock is fixed so that the stamps of the new header can be compared exactly.
    StdTime::setNow([now] { return now; });
    // Only the two texts are column names; the amounts stay 0.00, so the line can be read as an
    // item. A name in an amount column stops the conversion, as the ColumnNamesEverywhere case
    // shows.
    writeFile("Sheet.csv", line("Item", "Buy Date") + line("Lamp", "Attic"));
    importFile("Sheet.csv");
    const std::vector<ItemRecord> records = itemsOf("Sheet.TRV");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].title.isBlank());
    EXPECT_EQ(records[0].createdDate, StdTime::dayNumber(now.date()));
    EXPECT_EQ(records[0].createdTime, StdTime::timeNumber(now.time()));
    EXPECT_EQ(records[0].changedDate, records[0].createdDate);
    EXPECT_EQ(records[1].title, "Item"); // the line of column names is an item
    EXPECT_EQ(records[1].room, "Buy Date");
    EXPECT_EQ(records[2].title, "Lamp");
    // Lines read are counted, not records written: the fresh header makes three records out of two
    // lines.
    EXPECT_EQ(shownCount, "2");
}

TEST_F(FROMCSVTest, AnEmptyFileGivesAnItemFileOfItsHeaderAlone) {
    writeFile("Empty.csv", "");
    importFile("Empty.csv");
    const std::vector<ItemRecord> records = itemsOf("Empty.TRV");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].title.isBlank());
    EXPECT_NE(records[0].createdDate, 0);
    EXPECT_EQ(shownCount, "0");
}

struct BadLine {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // The whole source file, not just the faulty line.
    QByteArray bytes;
    std::size_t recordsKept; // the header included
    // Without a final period, which the message adds.
    const char* problem;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadLine. Failures
// then show the case's name instead of raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.name;
}

class FROMCSVBadLine : public ConversionTest, public testing::WithParamInterface<BadLine> {};

TEST_P(FROMCSVBadLine, StopsThereKeepingTheRecordsBeforeItWithoutKeys) {
    const BadLine& c = GetParam();
    writeFile("Bad.csv", c.bytes);
    script().expectFile("Select File to Convert from .CSV.", "Bad.csv");
    script().expectWindow("Converting File from .CSV");
    script().expectMessage("Invalid Line");
    convertFromCsv(inUse.fileInUse());
    // The message leaves the header out of its count: TooManyValues keeps the header, Lamp and
    // Desk, so it reports 2.
    EXPECT_EQ(
        script().lastMessage().text,
        QStringLiteral("Bad.csv could not be read.\n%1.\n\nThe conversion stopped there: "
                       "the %2 records before it are in Bad.TRV, but its keys were not built.")
            .arg(c.problem)
            .arg(c.recordsKept - 1));
    // itemsOf alone would give nothing, as the file does not open without error until keptItemsOf
    // has built its keys.
    EXPECT_EQ(keptItemsOf("Bad.TRV").size(), c.recordsKept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FROMCSVBadLine,
    testing::Values(BadLine{"TooFewValues", line("Lamp") + "\"Chair\",\"\",1\r\n", 2,
                            "Line 2, column 4: the line ends after value 3 of 31"},
                    BadLine{"TooManyValues",
                            line("Lamp") + line("Desk") + line("Chair").chopped(2) + ",1\r\n", 3,
                            "Line 3, column 32: the line has more than 31 values"},
                    BadLine{"TextInANumberColumn",
                            line("Lamp") + QByteArray(line("Chair")).replace("0.00", "cheap"), 2,
                            "Line 2, column 3: \"cheap\" is not an amount"},
                    BadLine{"ColumnNamesEverywhere",
                            QByteArray(line("Item")).replace("0.00", "Buy Price") + line("Lamp"), 1,
                            "Line 1, column 3: \"Buy Price\" is not an amount"},
                    BadLine{"AmountBeyondNineDigits",
                            QByteArray(line("Lamp")).replace("0.00", "12345678.90"), 1,
                            "Line 1, column 3: \"12345678.90\" has more than 9 digits"},
                    BadLine{"UnterminatedQuote", line("Lamp") + "\"Chair,\"\",0", 2,
                            "Line 2, column 1: the quoted text is not closed"},
                    BadLine{"Binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1,
                            "Line 1, column 1: the file is not UTF-8 text here"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(FROMCSVTest, AnItemFilePickedAsSourceIsNotText) {
    makeItemFile("Items.trv", {item("Lamp")});
    script().expectFile("Select File to Convert from .CSV.", "Items.trv");
    script().expectWindow("Converting File from .CSV");
    script().expectMessage("Invalid Line");
    convertFromCsv(inUse.fileInUse());
    // Only part of the message is compared, since the line and column depend on the item file's
    // bytes.
    EXPECT_TRUE(script().lastMessage().text.contains("the file is not UTF-8 text here"));
}

TEST_F(FROMCSVTest, TextsLongerThanTheirColumnAreCutAndTheUserIsTold) {
    // The title is cut from 120 to 100 characters and the room from 90 to 80. Both count, but only
    // the first place is named.
    writeFile("Long.csv", line(QByteArray(120, 'a')) + line("Lamp", QByteArray(90, 'r')));
    script().expectFile("Select File to Convert from .CSV.", "Long.csv");
    script().expectWindow("Converting File from .CSV");
    script().expectMessage("Texts Cut");
    convertFromCsv(inUse.fileInUse());
    EXPECT_EQ(script().lastMessage().text, "2 texts were longer than their columns and were cut "
                                           "to fit, the first at line 1, column 1.");
    const std::vector<ItemRecord> records = itemsOf("Long.TRV");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].title, QString(100, 'a'));
    EXPECT_EQ(records[2].room, QString(80, 'r'));
}

TEST_F(FROMCSVTest, AnExistingTargetIsReplacedOnlyWhenTheUserAgrees) {
    makeItemFile("Garage.TRV", {item("Old")});
    writeFile("Garage.csv", line("New"));
    script().expectFile("Select File to Convert from .CSV.", "Garage.csv");
    script().expectMessage("Replace File", Modal::No);
    convertFromCsv(inUse.fileInUse());
    // Index 0 is the header, so the first item is at 1.
    EXPECT_EQ(itemsOf("Garage.TRV")[1].title, "Old");

    script().expectFile("Select File to Convert from .CSV.", "Garage.csv");
    script().expectMessage("Replace File", Modal::Yes);
    script().expectWindow("Converting File from .CSV");
    convertFromCsv(inUse.fileInUse());
    // Messages add up over both conversions, so index 1 is the second question.
    EXPECT_EQ(script().messages()[1].text,
              "Garage.TRV already exists.  Do you want to replace it?");
    EXPECT_EQ(itemsOf("Garage.TRV")[1].title, "New");
}

TEST_F(FROMCSVTest, TheItemFileInUseIsNeverReplaced) {
    inUse.items.setName("Garage.TRV");
    ASSERT_TRUE(succeeded(createItemFile(inUse.items)));
    // The file has to be open under the target's name when the conversion starts; the refusal then
    // comes without the question whether to replace it. TearDown closes it.
    ASSERT_TRUE(succeeded(inUse.items.open(0x22)));
    writeFile("Garage.csv", line("New"));
    script().expectFile("Select File to Convert from .CSV.", "Garage.csv");
    script().expectMessage("Can't Replace File");
    convertFromCsv(inUse.fileInUse());
    EXPECT_EQ(script().lastMessage().text,
              "Garage.TRV is the item file in use and can't be replaced.");
    // Still the header alone, so the line for New was not written into it.
    EXPECT_EQ(inUse.items.records(), 1);
}

TEST_F(FROMCSVTest, ASourceNamedAsItsTargetIsNotReplacedByIt) {
    // The source holds CSV text under an item file's name, which makes source and target the same
    // file.
    writeFile("Home.TRV", line("Lamp"));
    script().expectFile("Select File to Convert from .CSV.", "Home.TRV");
    script().expectMessage("Can't Replace File");
    convertFromCsv(inUse.fileInUse());
    EXPECT_EQ(script().lastMessage().text, "Home.TRV is the file being converted.");
    EXPECT_EQ(bytesOf("Home.TRV"), line("Lamp"));
}

TEST_F(FROMCSVTest, CancellingTheDialogDoesNothing) {
    script().expectFile("Select File to Convert from .CSV.", "");
    // No window or message is scripted, so the conversion must end after the file dialog.
    convertFromCsv(inUse.fileInUse());
    ASSERT_EQ(script().fileDialogs().size(), 1u);
    EXPECT_EQ(script().fileDialogs()[0].text, "Comma-Delimited|*.CSV|ALL|*.*");
}
} // namespace
