/*
 * Checks the CSV reader and writer against one set of five columns: text, amount, long, short text
 * and byte. Reading goes setName(), open(), set(), then next() until the shared errorCode() is not
 * 0; RecordNotAvailable means the end of the data and InvalidDataFile a bad line, which problem()
 * describes. Writing goes setName(), create(), open(), append() and close(), and the new content
 * appears under the name only with close(). The tests work on real files in the current folder and
 * compare either the records read or the exact bytes written.
 */
#include "fixture.h"

#include "platform/csv/csvfile.h"
#include "platform/errorstate.h"

#include <QDir>
#include <QFile>

namespace {
// A small line: a title, an amount, a long, a short text, a byte.
const CsvColumns columns = {{CsvColumn::Text, 20},
                            {CsvColumn::Amount, 9},
                            {CsvColumn::Long, 0},
                            {CsvColumn::Text, 5},
                            {CsvColumn::Byte, 0}};

Row row(const QString& title, std::int64_t hundredths, std::int64_t number, const QString& note,
        std::int64_t flag) {
    return {title, hundredths, number, note, flag};
}

// Copies the UTF-16 units as they lie in memory, two bytes each, so the byte order is the
// machine's own.
QByteArray utf16(const char* text) {
    const QString s = QString::fromUtf8(text);
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

void writeBytes(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class CsvFileTest : public TrovellaTest {
protected:
    // Reads every record of bytes; stops at the end or the first failure.
    std::vector<Row> readAll(const QByteArray& bytes) {
        writeBytes("In.csv", bytes);
        // Uses the fixture's own file and leaves it open, so that a test can go on to ask for cut
        // texts, call set() again or try to append.
        file.setName("In.csv");
        file.open();
        EXPECT_EQ(errorCode(), 0);
        file.set();
        std::vector<Row> rows;
        for (Row r;;) {
            file.next(r);
            if (errorCode() != 0)
                break;
            rows.push_back(r);
        }
        return rows;
    }
    QByteArray written(const std::vector<Row>& rows) {
        file.setName("Out.csv");
        file.create();
        file.open();
        for (const Row& r : rows)
            file.append(r);
        // Must come before the bytes are read back, since the name does not show the new content
        // until then.
        file.close();
        EXPECT_EQ(errorCode(), 0);
        return readBytes("Out.csv");
    }
    CsvFile file{columns};
};

// Trailing blanks are dropped, so three blanks give an empty quoted text and "x  " gives "x".
// Quotes inside a text are doubled, its line breaks are kept, and 123450 hundredths come out as
// 1234.50 without grouping.
TEST_F(CsvFileTest, WritesQuotedTextsBareNumbersTwoDecimalsAndCrLf) {
    EXPECT_EQ(written({row("Lamp, \"big\"", 123450, 4, "   ", 1),
                       row("Three\r\nline\r\ntext", -2000, -7, "", 0), row("", 5, 0, "x  ", 255)}),
              "\"Lamp, \"\"big\"\"\",1234.50,4,\"\",1\r\n"
              "\"Three\r\nline\r\ntext\",-20.00,-7,\"\",0\r\n"
              "\"\",0.05,0,\"x\",255\r\n");
}

TEST_F(CsvFileTest, WritesUtf8WithoutByteOrderMark) {
    EXPECT_EQ(written({row(QString::fromUtf8("Caf\u00e9 \u20ac"), 0, 0, "", 0)}),
              "\"Caf\xc3\xa9 \xe2\x82\xac\",0.00,0,\"\",0\r\n");
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    std::vector<Row> rows;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvReading : public TrovellaTestWithParam<ReadCase> {};

TEST_P(CsvReading, GivesTheRecordsOfTheFile) {
    const ReadCase& c = GetParam();
    writeBytes("In.csv", c.bytes);
    CsvFile in(columns);
    in.setName("In.csv");
    in.open();
    in.set();
    std::vector<Row> rows;
    for (Row r;;) {
        in.next(r);
        if (errorCode() != 0)
            break;
        rows.push_back(r);
    }
    EXPECT_EQ(errorCode(), ErrorCode::RecordNotAvailable) << in.problem().text().toStdString();
    EXPECT_EQ(rows, c.rows);
}

// Numbers may carry blanks, signs and grouping: " -1.05 " gives -105 hundredths and "1,234.5"
// gives 123450. Empty numbers count as 0. Ctrl-Z ends the data only outside quotes. The largest
// amount has nine digits with its decimals, 9999999.99.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReading,
    testing::Values(
        ReadCase{
            "Quoted", "\"Lamp\",\"12.5\",\"3\",\"a\",\"1\"\r\n", {row("Lamp", 1250, 3, "a", 1)}},
        ReadCase{"Unquoted", "Lamp,12.5,3,a,1\r\n", {row("Lamp", 1250, 3, "a", 1)}},
        ReadCase{"DoubledQuoteCommaAndLineBreaksInQuotes",
                 "\"a \"\"b\"\", c\r\nd\ne\",1,2,\"\",0\r\n",
                 {row("a \"b\", c\r\nd\ne", 100, 2, "", 0)}},
        ReadCase{"NoLineEndAtTheEnd", "x,1,2,y,0", {row("x", 100, 2, "y", 0)}},
        ReadCase{"LineFeedsAlone",
                 "x,1,2,y,0\ny,2,3,z,1\n",
                 {row("x", 100, 2, "y", 0), row("y", 200, 3, "z", 1)}},
        ReadCase{"ByteOrderMark", "\xef\xbb\xbfx,1,2,y,0\r\n", {row("x", 100, 2, "y", 0)}},
        ReadCase{"CtrlZEndsTheData",
                 "x,1,2,y,0\r\n\x1a"
                 "garbage\r\n",
                 {row("x", 100, 2, "y", 0)}},
        ReadCase{
            "CtrlZInsideQuotesIsText", "\"a\x1a\",1,2,y,0\r\n", {row("a\x1a", 100, 2, "y", 0)}},
        ReadCase{"EmptyLinesAreSkipped", "\r\n\r\nx,1,2,y,0\r\n\r\n", {row("x", 100, 2, "y", 0)}},
        ReadCase{"EmptyNumbersAreZero", "x,,\"\",y,\r\n", {row("x", 0, 0, "y", 0)}},
        ReadCase{"NumbersWithBlanksSignsAndGrouping",
                 "x, -1.05 ,+7,y, 2\r\n\"z\",\"1,234.5\",-8,,0",
                 {row("x", -105, 7, "y", 2), row("z", 123450, -8, "", 0)}},
        ReadCase{"NineDigitAmounts",
                 "x,9999999.99,0,,0\r\nx,-9999999.99,0,,0",
                 {row("x", 999999999, 0, "", 0), row("x", -999999999, 0, "", 0)}},
        ReadCase{"Utf8Texts",
                 "\"Caf\xc3\xa9\",0,0,\"\xe2\x82\xac\",0",
                 {row(QString::fromUtf8("Caf\u00e9"), 0, 0, QString::fromUtf8("\u20ac"), 0)}},
        ReadCase{"Empty", "", {}}, ReadCase{"OnlyAByteOrderMark", "\xef\xbb\xbf", {}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct ProblemCase {
    const char* name;
    QByteArray bytes;
    std::size_t recordsBefore;
    long line;
    int column;
    const char* reason;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvProblems : public TrovellaTestWithParam<ProblemCase> {};

TEST_P(CsvProblems, StopWithTheLineAndColumnAfterTheGoodRecords) {
    const ProblemCase& c = GetParam();
    writeBytes("In.csv", c.bytes);
    CsvFile in(columns);
    in.setName("In.csv");
    in.open();
    in.set();
    std::size_t records = 0;
    for (Row r;; ++records) {
        in.next(r);
        if (errorCode() != 0)
            break;
    }
    EXPECT_EQ(errorCode(), ErrorCode::InvalidDataFile);
    EXPECT_EQ(records, c.recordsBefore);
    EXPECT_EQ(in.problem().text(),
              QStringLiteral("Line %1, column %2: %3").arg(c.line).arg(c.column).arg(c.reason));
    Row after;
    // A bad line ends the reading: a further next() reports the end of the data, not the problem
    // again.
    in.next(after);
    EXPECT_EQ(errorCode(), ErrorCode::RecordNotAvailable);
}

// The byte array with a NUL is given its length of 13, because a plain C string would end at the
// NUL. An unclosed quote takes in the lines after it but is reported at the line where it opens,
// here 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvProblems,
    testing::Values(
        ProblemCase{"TooFewValues", "x,1,2,y,0\r\nx,1,2\r\n", 1, 2, 4,
                    "the line ends after value 3 of 5"},
        ProblemCase{"TooManyValues", "x,1,2,y,0,9\r\n", 0, 1, 6, "the line has more than 5 values"},
        ProblemCase{"TextInANumberColumn", "\"a\r\nb\",1,two,y,0\r\n", 0, 2, 3,
                    "\"two\" is not a whole number"},
        ProblemCase{"TextInAnAmountColumn", "x,1.2.3,2,y,0\r\n", 0, 1, 2,
                    "\"1.2.3\" is not an amount"},
        ProblemCase{"ThreeDecimals", "x,1.234,2,y,0\r\n", 0, 1, 2, "\"1.234\" is not an amount"},
        ProblemCase{"AmountBeyondNineDigits", "x,10000000.00,2,y,0\r\n", 0, 1, 2,
                    "\"10000000.00\" has more than 9 digits"},
        ProblemCase{"ByteOutOfRange", "x,1,2,y,256\r\n", 0, 1, 5, "\"256\" is out of range"},
        ProblemCase{"LongOutOfRange", "x,1,2147483648,y,0\r\n", 0, 1, 3,
                    "\"2147483648\" is out of range"},
        ProblemCase{"UnterminatedQuote", "x,1,2,y,0\r\n\"open,1,2,y,0\r\nx,1,2,y,0\r\n", 1, 2, 1,
                    "the quoted text is not closed"},
        ProblemCase{"UndoubledQuote", "\"say \"hi\"\",1,2,y,0\r\n", 0, 1, 1,
                    "a quote inside a quoted text must be doubled"},
        ProblemCase{"InvalidUtf8", "x,1,2,y,0\r\n\"caf\xe9\",1,2,y,0\r\n", 1, 2, 1,
                    "the file is not UTF-8 text here"},
        ProblemCase{"Utf16", utf16("\ufeffx,1,2,y,0\r\n"), 0, 1, 1,
                    "the file is not UTF-8 text here"},
        ProblemCase{"NulBytes", QByteArray("x\0y,1,2,y,0\r\n", 13), 0, 1, 1,
                    "the file is not UTF-8 text here"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(CsvFileTest, TextsLongerThanTheirColumnAreCountedWithTheFirstPlace) {
    const std::vector<Row> rows =
        readAll("\"short\",0,0,\"\",0\r\n\"" + QByteArray(30, 'a') + "\",0,0,\"123456\",0\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(file.cutTexts(), 2);
    EXPECT_EQ(file.firstCut().line, 2);
    EXPECT_EQ(file.firstCut().column, 1);
}

TEST_F(CsvFileTest, AHugeValueIsCutWithoutBeingHeldWhole) {
    const std::vector<Row> rows = readAll("\"" + QByteArray(10'000'000, 'a') + "\",0,0,\"\",0\r\n");
    ASSERT_EQ(rows.size(), 1u);
    // The reader may keep more than the column's 20 characters, but only a small part of the ten
    // million; the exact length is left open up to 200.
    EXPECT_GE(std::get<QString>(rows[0][0]).size(), 20);
    EXPECT_LE(std::get<QString>(rows[0][0]).size(), 200);
    EXPECT_EQ(file.cutTexts(), 1);
}

TEST_F(CsvFileTest, ReadsAgainFromTheStartAfterSet) {
    const std::vector<Row> first = readAll("a,0,0,,0\r\nb,0,0,,0\r\n");
    // readAll() ran to the end and left an error code behind; set() goes back to the first record
    // and next() succeeds again.
    file.set();
    Row r;
    file.next(r);
    EXPECT_EQ(errorCode(), 0);
    EXPECT_EQ(r, first[0]);
}

TEST_F(CsvFileTest, OpeningAMissingFileOrFolderFails) {
    file.setName("Missing.csv");
    file.open();
    EXPECT_EQ(errorCode(), ErrorCode::FileNotFound);
    file.setName("No/Such/Folder.csv");
    file.open();
    EXPECT_EQ(errorCode(), ErrorCode::PathNotFound);
    file.create();
    EXPECT_EQ(errorCode(), ErrorCode::PathNotFound);
    file.setName(QDir::currentPath());
    file.open();
    EXPECT_EQ(errorCode(), ErrorCode::AccessDenied);
}

TEST_F(CsvFileTest, AFileStaysAsItWasUntilTheNewOneIsClosed) {
    writeBytes("Out.csv", "old\r\n");
    file.setName("Out.csv");
    file.create();
    file.open();
    // Neither stream() nor flush() may make the new content visible under the name.
    file.stream();
    file.append(row("new", 0, 0, "", 0));
    file.flush();
    EXPECT_EQ(readBytes("Out.csv"), "old\r\n");
    file.close();
    EXPECT_EQ(errorCode(), 0);
    EXPECT_EQ(readBytes("Out.csv"), "\"new\",0.00,0,\"\",0\r\n");
}

TEST_F(CsvFileTest, ANewFileNeverClosedLeavesTheOldOneAndNoLeftovers) {
    writeBytes("Out.csv", "old\r\n");
    {
        // The block ends the object's life without close(), and its destructor has to drop the
        // unfinished file.
        CsvFile abandoned(columns);
        abandoned.setName("Out.csv");
        abandoned.create();
        abandoned.open();
        abandoned.append(row("new", 0, 0, "", 0));
    }
    EXPECT_EQ(readBytes("Out.csv"), "old\r\n");
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList{"Out.csv"});
}

TEST_F(CsvFileTest, AppendingToAFileOpenForReadingIsRefused) {
    readAll("a,0,0,,0\r\n");
    file.append(row("x", 0, 0, "", 0));
    EXPECT_EQ(errorCode(), ErrorCode::AccessDenied);
    EXPECT_EQ(readBytes("In.csv"), "a,0,0,,0\r\n");
}
} // namespace
