/*
 * Tests the import of a spreadsheet from its parts up to whole files. The first tests call the
 * guessing of fields, the reading of a column map, and the reading of amounts, decimal marks and
 * dates directly, with tables of inputs and expected results. The later ones run importSheet on
 * fixtures or on files written on the spot, then read the item file back and look at the outcome
 * and the messages. A refused or cancelled import must leave the target untouched, so those tests
 * check the files as well as the result.
 */
#include "conversionfixture.h"

#include "interchange/sheetfields.h"
#include "interchange/sheetimport.h"
#include "platform/stdtime.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString fixture(const char* name) {
    // The literals are joined by the compiler, so SHEET_FIXTURES_DIR has to be defined as a quoted
    // string.
    return QStringLiteral(SHEET_FIXTURES_DIR "/") + QLatin1String(name);
}

SheetImportOptions sheet(const QString& source, const QString& target) {
    SheetImportOptions options;
    options.source = source;
    options.target = target;
    return options;
}

// Dates are compared as day numbers, the form in which an imported record holds its buyDate, there
// written out as digits.
long day(int year, int month, int dayOfMonth) {
    return StdTime::dayNumber(QDate(year, month, dayOfMonth));
}

// One header row and the field expected for each column: fields[i] belongs to headers[i], so the
// two lists must be equally long.
struct Guess {
    const char* id;
    QStringList headers;
    std::vector<int> fields;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of Guess;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Guess& g, std::ostream* os) {
    *os << g.id;
}

class SheetGuess : public TrovellaTestWithParam<Guess> {};

TEST_P(SheetGuess, GivesEachColumnItsFieldOrLeavesItOut) {
    EXPECT_EQ(guessSheetFields(GetParam().headers, FieldNames()), GetParam().fields);
}

using namespace ItemField;
constexpr int out = noField;

// The guess for one column can depend on the others. Location alone becomes the Room, but beside a
// Room column it keeps its own field. In CaseAndPunctuationIgnored PRICE takes BuyPrice and Cost
// is left out, though Cost gets that field in a table of Name, Cost and Colour. In the other
// program's export the HB. prefix does not hinder the match, and the sold_ columns stay out.
INSTANTIATE_TEST_SUITE_P(
    Headers, SheetGuess,
    testing::Values(
        Guess{"OtherProgramsExport",
              {"HB.import_ref",
               "HB.location",
               "HB.labels",
               "HB.asset_id",
               "HB.archived",
               "HB.url",
               "HB.name",
               "HB.quantity",
               "HB.description",
               "HB.insured",
               "HB.notes",
               "HB.purchase_price",
               "HB.purchase_from",
               "HB.purchase_time",
               "HB.manufacturer",
               "HB.model_number",
               "HB.serial_number",
               "HB.lifetime_warranty",
               "HB.warranty_expires",
               "HB.warranty_details",
               "HB.sold_to",
               "HB.sold_price",
               "HB.sold_time",
               "HB.sold_notes"},
              {out,         Room,    Category, out,      out,   out,     Title, Quantity,
               Description, Insured, History,  BuyPrice, Store, BuyDate, Brand, Model,
               Serial,      out,     out,      Warranty, out,   out,     out,   out}},
        Guess{"DefaultNames",
              {"Item",      "Category",  "Room",     "Store",    "Brand",   "Serial #",   "Model",
               "Value",     "Insured",   "Warranty", "Heir",     "Custom1", "Quantity",   "Custom2",
               "Condition", "Buy Price", "Location", "Buy Date", "History", "Description"},
              {Title,     Category, Room,     Store,   Brand,   Serial,     Model,
               Value,     Insured,  Warranty, Heir,    Custom1, Quantity,   Custom2,
               Condition, BuyPrice, Location, BuyDate, History, Description}},
        Guess{"LocationAloneIsTheRoom", {"Name", "Location"}, {Title, Room}},
        Guess{"LocationBesideARoom", {"Location", "Room", "Title"}, {Location, Room, Title}},
        Guess{"CaseAndPunctuationIgnored",
              {"PRICE", "serial_number", "Qty.", "Purchase-Date", "Cost"},
              {BuyPrice, Serial, Quantity, BuyDate, out}},
        Guess{"UnknownWordsLeftOut", {"Item", "Colour", ""}, {Title, out, out}}));

// Blanks after the comma and around the equals sign do not matter, nor does the case of the column
// name: "cost = Buy Price" finds Cost. A column the map does not mention, here Colour, is left out
// rather than guessed.
TEST(SheetMap, NamesColumnsByHeaderAndFieldsByDefaultName) {
    const QStringList headers = {"Name", "Cost", "Colour"};
    std::vector<int> fields;
    QString why;
    ASSERT_TRUE(sheetFieldsOfMap("Name=Item, cost = Buy Price", headers, fields, why))
        << why.toStdString();
    EXPECT_EQ(fields, (std::vector<int>{Title, BuyPrice, out}));
    // One row for each way a map is refused: an unknown column, an unknown field, a field given
    // twice, and a part without an equals sign. The text is matched in part, so the list of fields
    // in the second message may go on.
    const struct {
        const char* map;
        const char* says;
    } refused[] = {{"Nom=Item", "no column \"Nom\""},
                   {"Name=Itme", "\"Itme\" is no field; the fields are Item, Category"},
                   {"Name=Item,Cost=Item", "two columns are given the field \"Item\""},
                   {"Name", "\"Name\" is not Column=Field"}};
    for (const auto& r : refused) {
        EXPECT_FALSE(sheetFieldsOfMap(r.map, headers, fields, why)) << r.map;
        EXPECT_TRUE(why.contains(r.says)) << why.toStdString();
    }
}

TEST(SheetValues, AmountsAreReadInTheCommonFormsAndNothingElse) {
    // No value means the text must be refused, which differs from 0, the amount of a blank cell.
    // The mark decides how the other sign is taken: "19.999" with a decimal comma has a point
    // between groups and gives 19999.00, or 1999900 hundredths, while "19,999" would have three
    // decimals and is refused. Brackets or a minus at either end make an amount negative.
    const struct {
        const char* text;
        DecimalMark mark;
        std::optional<std::int64_t> hundredths;
    } rows[] = {
        {"1234.5", DecimalMark::Point, 123450},
        {"$1,234.56", DecimalMark::Point, 123456},
        {"1.234,56 €", DecimalMark::Comma, 123456},
        {"1 234,56", DecimalMark::Comma, 123456},
        {"EUR 12,5", DecimalMark::Comma, 1250},
        {"CHF 1'250.00", DecimalMark::Point, 125000},
        {"-20", DecimalMark::Point, -2000},
        {"(20.00)", DecimalMark::Point, -2000},
        {"20.00-", DecimalMark::Point, -2000},
        {"£0.99", DecimalMark::Point, 99},
        {"  ", DecimalMark::Point, 0},
        {"12,5", DecimalMark::Point, std::nullopt}, // a group of one digit
        {"1,2345.00", DecimalMark::Point, std::nullopt},
        {"19.999", DecimalMark::Comma, 1999900},
        {"19,999", DecimalMark::Comma, std::nullopt},
        {"1.005", DecimalMark::Point, std::nullopt}, // a third decimal is not dropped
        {"12.x", DecimalMark::Point, std::nullopt},
        {"--5", DecimalMark::Point, std::nullopt},
        {"12345678.00", DecimalMark::Point, std::nullopt}, // more than the field's digits
        {"$", DecimalMark::Point, std::nullopt},
    };
    for (const auto& r : rows) {
        const auto amount = readSheetAmount(QString::fromUtf8(r.text), r.mark);
        // A refused row is finished here, since there is no amount to compare.
        if (!r.hundredths) {
            EXPECT_FALSE(amount) << r.text;
            continue;
        }
        // The assertion comes before the amount is dereferenced; an empty optional must not be
        // read.
        ASSERT_TRUE(amount) << r.text;
        EXPECT_EQ(amount->hundredths(), *r.hundredths) << r.text;
    }
}

TEST(SheetValues, EachColumnsDecimalMarkIsGuessedFromItsValues) {
    // One telling value settles the whole column. In the first row "1,5" cannot be a group of
    // thousands, so the comma is the decimal mark and "2.000" means two thousand. When both signs
    // occur in a value, the last one is the decimal mark. A sign that occurs twice, as in
    // "1.234.567", must separate groups, which leaves the other sign for the decimals.
    const struct {
        QStringList values;
        DecimalMark mark;
    } rows[] = {
        {{"1,5", "2.000", "7"}, DecimalMark::Comma},
        {{"1.234,56", "1,234"}, DecimalMark::Comma},
        {{"1,234.56", "1.234"}, DecimalMark::Point},
        {{"1,234,567", "12"}, DecimalMark::Point},
        {{"1.234.567"}, DecimalMark::Comma},
        {{"1,234", "5"}, DecimalMark::Point}, // nothing tells: the point
    };
    for (const auto& r : rows) {
        // The evidence adds up over the values it is given, so each row starts with a new one.
        DecimalEvidence evidence;
        for (const QString& v : r.values)
            evidence.note(v);
        EXPECT_EQ(evidence.mark(), r.mark) << r.values.join(' ').toStdString();
    }
}

TEST(SheetValues, DatesAreReadMonthFirstOrDayFirstAsTold) {
    // The century of a two-digit year depends on today's date, so the clock is held at 1 June
    // 2026. With it 3/6/26 is already past and stays in 2026, while 3/6/27 goes back to 1927; with
    // the real clock these rows would change their meaning over time.
    StdTime::setNow([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    // A day of -1 marks a text that must be refused, and 0 is the date of an empty cell. The order
    // matters for dates written in numbers: 5/1/2026 is 1 May or 5 January, while the year-first
    // form and those with a month's name read the same either way. A date that does not fit the
    // order told, such as 31/12/2022 month first, is refused and not turned round.
    const struct {
        const char* text;
        bool dayFirst;
        long day;
    } rows[] = {
        {"2026-05-01", false, day(2026, 5, 1)},
        {"2022-11-25T00:00:00Z", true, day(2022, 11, 25)},
        {"5/1/2026", false, day(2026, 5, 1)},
        {"5/1/2026", true, day(2026, 1, 5)},
        {"01.05.2024", true, day(2024, 5, 1)},
        {"3-6-99", false, day(1999, 3, 6)},
        {"3/6/26", false, day(2026, 3, 6)},
        {"3/6/27", false, day(1927, 3, 6)}, // a year not yet come is the century's before
        {"May 1, 2026", false, day(2026, 5, 1)},
        {"1 Sept 2025", true, day(2025, 9, 1)},
        {"01-Dec-25", false, day(2025, 12, 1)},
        {"", false, 0},
        {"13/13/2020", false, -1},
        {"31/12/2022", false, -1},
        {"2/30/2024", false, -1},
        {"yesterday", false, -1},
        {"1 Mai 2025", true, -1},
    };
    for (const auto& r : rows) {
        const auto read = readSheetDate(QString::fromUtf8(r.text), r.dayFirst);
        // For a date that should be read, value_or(-1) turns a refusal into a plain mismatch,
        // because the days expected there are 0 or more.
        if (r.day < 0)
            EXPECT_FALSE(read) << r.text;
        else
            EXPECT_EQ(read.value_or(-1), r.day) << r.text;
    }
    // The clock set above outlives this test, so it is taken away again. The checks in the loop go
    // on after a failure, so this line is still reached.
    StdTime::setNow({});
}

// Runs whole imports in the fixture's folder. The helper import suits those that show the progress
// window and no message; a test that expects a message queues its own answers and calls
// importSheet itself.
class SheetImportTest : public ConversionTest {
protected:
    // Imports with the progress window run for real; the result and what it did.
    Result import(SheetImportOptions options) {
        script().expectWindow("Import Spreadsheet");
        return importSheet(options, FieldNames(), outcome);
    }
    // The items of an imported file, its header left out.
    static std::vector<ItemRecord> importedItems(const QString& name) {
        // The first record read back is the file's header record, not an item. The check for an
        // empty list does not end the function, so the erase needs its own guard.
        std::vector<ItemRecord> records = itemsOf(name);
        EXPECT_FALSE(records.empty()) << name.toStdString();
        if (!records.empty())
            records.erase(records.begin());
        return records;
    }
    // Filled by the import and read by the test afterwards: the number of items, the values that
    // could not be read, and whether the user cancelled.
    SheetOutcome outcome;
};

TEST_F(SheetImportTest, AnotherProgramsExportBecomesItems) {
    ASSERT_TRUE(import(sheet(fixture("other-program-export.csv"), "Home.trv")));
    EXPECT_EQ(outcome.items, 2);
    const std::vector<ItemRecord> items = importedItems("Home.trv");
    ASSERT_EQ(items.size(), 2u);
    const ItemRecord& drill = items[0];
    EXPECT_EQ(drill.title, "Cordless Drill");
    EXPECT_EQ(drill.room, "Garage");
    EXPECT_EQ(drill.category, "Tools");
    EXPECT_EQ(drill.description, "18 V, two batteries");
    EXPECT_EQ(drill.history, "Spare battery\r\nin the drawer");
    // 124999 hundredths are 1249.99; amounts are compared in whole hundredths, so no rounding can
    // enter.
    EXPECT_EQ(drill.buyPrice.hundredths(), 124999);
    EXPECT_EQ(drill.buyDate, QString::number(day(2023, 4, 15)));
    EXPECT_EQ(drill.brand, "Makita");
    EXPECT_EQ(drill.model, "XFD131");
    EXPECT_EQ(drill.serial, "SN-12345");
    EXPECT_EQ(drill.store, "Hardware Store");
    EXPECT_EQ(drill.warranty, "3 years");
    // The keys are not columns of the table. The import has to build them from title and room, in
    // both orders.
    EXPECT_EQ(drill.titleKey, "Cordless Drill (Garage)");
    EXPECT_EQ(drill.roomKey, "Garage (Cordless Drill)");
    EXPECT_EQ(items[1].buyDate, QString::number(day(2022, 11, 25)));
    // Every item has created stamps of its own: its documents are known by them.
    EXPECT_FALSE(identityOf(items[0]) == identityOf(items[1]));
    EXPECT_EQ(items[0].deleted, 0);
}

TEST_F(SheetImportTest, ReadsTheDecimalCommaAndDayFirstDates) {
    SheetImportOptions options = sheet(fixture("decimal-comma.csv"), "Sheet.trv");
    // The order of day and month has to be told. Nothing is set here for the decimal mark, which
    // is left to be found from the values.
    options.dayFirst = true;
    ASSERT_TRUE(import(options));
    const std::vector<ItemRecord> items = importedItems("Sheet.trv");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].buyPrice.hundredths(), 123450);
    EXPECT_EQ(items[0].value.hundredths(), 1250);
    EXPECT_EQ(items[0].room, QString::fromUtf8("Küche"));
    EXPECT_EQ(items[0].buyDate, QString::number(day(2024, 5, 1)));
    EXPECT_EQ(items[1].buyPrice.hundredths(), 8990);
    EXPECT_EQ(items[1].buyDate, QString::number(day(2023, 6, 3)));
    EXPECT_EQ(items[2].buyPrice.hundredths(), 200000);
    EXPECT_EQ(items[2].value.hundredths(), 100000);
}

TEST_F(SheetImportTest, EveryValueNotReadIsToldByLineAndColumnAndNothingIsWritten) {
    writeFile("Bad.csv", "Item,Price,Purchase Date,Notes\n"
                         "Lamp,12.x,1/2/2020,\"two\nlines\"\n"
                         "Chair,5,13/13/2020,\n"
                         ",3,,\n"
                         "Desk,1,1/1/2020,,extra\n");
    makeItemFile("Kept.trv", {});
    const QByteArray kept = bytesOf("Kept.trv");
    // The same table goes once to a new name and once to a file that exists, since a refusal must
    // neither create the one nor change the other.
    for (const QString& target : {QStringLiteral("New.trv"), QStringLiteral("Kept.trv")}) {
        // The question comes up just for Kept.trv. The answer is Yes, so it is the unread values,
        // not the user, that keep the old file.
        if (QFileInfo::exists(target))
            script().expectMessage("Replace File", Modal::Yes);
        script().expectWindow("Import Spreadsheet");
        script().expectMessage("Values Not Read");
        EXPECT_FALSE(importSheet(sheet("Bad.csv", target), FieldNames(), outcome));
        const QString told = script().lastMessage().text;
        for (const char* line : {"Line 2, column 2 (Price): \"12.x\": it is not an amount",
                                 "Line 4, column 3 (Purchase Date): \"13/13/2020\": it is no date",
                                 "Line 5, column 1 (Item): the row has no Item",
                                 "Line 6, column 5: \"extra\": the header has no column here"})
            EXPECT_TRUE(told.contains(line)) << told.toStdString();
        EXPECT_TRUE(told.startsWith("4 values of Bad.csv could not be read, so nothing"));
        // Both rounds use the same outcome, so finding four again shows that an import does not
        // add to the problems of the one before.
        EXPECT_EQ(outcome.problems.size(), 4u);
        script().dropUnanswered();
    }
    EXPECT_FALSE(QFileInfo::exists("New.trv"));
    EXPECT_EQ(bytesOf("Kept.trv"), kept);
    // The two files are Bad.csv and Kept.trv.
    EXPECT_EQ(QDir().entryList(QDir::Files).size(), 2); // nothing left beside
}

TEST_F(SheetImportTest, ATableOfTheDefaultNamesCarriesEveryField) {
    QStringList header;
    // The header comes from sheetFields, so the row below has to give its values in that same
    // order, and a field added there needs a value here and in both lists.
    for (const SheetField& f : sheetFields())
        header << QLatin1Char('"') + f.name + QLatin1Char('"');
    writeFile("Table.csv",
              header.join(',').toUtf8() +
                  "\r\n\"Lamp, \"\"big\"\"\",Lights,Attic,Shop,Acme,S1,L2,99.50,Yes,2 years,Ann,"
                  "c1,3,c2,Good,1234.50,Shelf,3/15/2021,\"Bought\nat a fair\",Brass\r\n");
    ASSERT_TRUE(import(sheet("Table.csv", "Table.trv")));
    const std::vector<ItemRecord> items = importedItems("Table.trv");
    ASSERT_EQ(items.size(), 1u);
    const ItemRecord& r = items[0];
    // The texts are trimmed so that blanks at their ends do not count. The date is held as a day
    // number and turned back into text, which is why 3/15/2021 is expected as 03/15/2021.
    const QStringList got = {r.title.trimmed(),     r.category.trimmed(),
                             r.room.trimmed(),      r.store.trimmed(),
                             r.brand.trimmed(),     r.serial.trimmed(),
                             r.model.trimmed(),     r.value.toPlainText(),
                             r.insured.trimmed(),   r.warranty.trimmed(),
                             r.heir.trimmed(),      r.custom1.trimmed(),
                             r.quantity.trimmed(),  r.custom2.trimmed(),
                             r.condition.trimmed(), r.buyPrice.toPlainText(),
                             r.location.trimmed(),  StdTime::dateText(r.buyDate.trimmed().toLong()),
                             r.history.trimmed(),   r.description.trimmed()};
    EXPECT_EQ(got, (QStringList{"Lamp, \"big\"",
                                "Lights",
                                "Attic",
                                "Shop",
                                "Acme",
                                "S1",
                                "L2",
                                "99.50",
                                "Yes",
                                "2 years",
                                "Ann",
                                "c1",
                                "3",
                                "c2",
                                "Good",
                                "1234.50",
                                "Shelf",
                                "03/15/2021",
                                "Bought\nat a fair",
                                "Brass"}));
}

TEST_F(SheetImportTest, ALongTextIsCutAndTold) {
    // Thirty digits go into a field that holds 25. Unlike a value that cannot be read, a text too
    // long does not stop the import: the item is written with the first 25 and the place of the
    // cut is told.
    writeFile("Long.csv", "Item,Serial\nLamp," + QByteArray(30, '7') + "\n");
    script().expectWindow("Import Spreadsheet");
    script().expectMessage("Texts Cut");
    ASSERT_TRUE(importSheet(sheet("Long.csv", "Long.trv"), FieldNames(), outcome));
    EXPECT_TRUE(script().lastMessage().text.contains("line 2, column 2"));
    EXPECT_EQ(importedItems("Long.trv")[0].serial, QString(25, QLatin1Char('7')));
}

TEST_F(SheetImportTest, ACancelLeavesTheTargetAsItWas) {
    QByteArray rows = "Item\n";
    for (int i = 0; i < 50; ++i)
        rows += "Item " + QByteArray::number(i) + "\n";
    writeFile("Many.csv", rows);
    script().expectWindow("Import Spreadsheet", [](QDialog& window) {
        window.reject(); // Cancel, pressed as the work begins
        return window.exec();
    });
    script().expectMessage("Import Spreadsheet");
    // Cancelling is no failure: the result is still true, and just outcome.cancelled and the
    // message tell it from a finished import.
    EXPECT_TRUE(importSheet(sheet("Many.csv", "Many.trv"), FieldNames(), outcome));
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(script().lastMessage().text.contains("cancelled: Many.trv was not written"));
    EXPECT_FALSE(QFileInfo::exists("Many.trv"));
}

TEST_F(SheetImportTest, SeparatorsAndEncodingsOfOtherProgramsAreRead) {
    // The room expected is in UTF-8, whatever the encoding of the bytes. In Windows1252 the byte
    // fc is the u with two dots and 80 the euro sign. The literals are split after those escapes
    // because the c of "che" is a hex digit and would be taken into the number. ShortRow has no
    // value for Brand and Room, which are then blank.
    const struct {
        const char* id;
        QByteArray bytes;
        const char* room;
    } rows[] = {
        {"Tabs", "Item\tRoom\r\nLamp\tAttic\r\n", "Attic"},
        {"SemicolonsWithCommaInside", "Item;Room\nLamp;\"Attic, left\"\n", "Attic, left"},
        {"ByteOrderMarkAndCarriageReturns", "\xef\xbb\xbfItem,Room\rLamp,Attic\r", "Attic"},
        {"Windows1252",
         "Item,Room\nLamp,K\xfc"
         "che \x80\n",
         "K\xc3\xbc"
         "che \xe2\x82\xac"},
        {"ShortRow", "Item,Brand,Room\nLamp\n", ""},
    };
    for (const auto& r : rows) {
        writeFile("Table.csv", r.bytes);
        // A target left by the row before would raise the question whether to replace it, and
        // import queues no answer for that.
        QFile::remove("Table.trv");
        ASSERT_TRUE(import(sheet("Table.csv", "Table.trv"))) << r.id;
        const std::vector<ItemRecord> items = importedItems("Table.trv");
        ASSERT_EQ(items.size(), 1u) << r.id;
        EXPECT_EQ(items[0].title, "Lamp") << r.id;
        EXPECT_EQ(items[0].room.trimmed().toStdString(), r.room) << r.id;
    }
    // The length is given because the text holds zero bytes; without it the array would end at the
    // first of them.
    writeFile("Table.csv", QByteArray("\xff\xfeI\0t\0", 6));
    // No progress window is queued: the encoding is refused before the work starts.
    script().expectMessage("Import Spreadsheet");
    EXPECT_FALSE(importSheet(sheet("Table.csv", "Other.trv"), FieldNames(), outcome));
    EXPECT_TRUE(script().lastMessage().text.contains("UTF-16"))
        << script().lastMessage().text.toStdString();
}

TEST_F(SheetImportTest, ATableWithoutAColumnOfNamesIsRefused) {
    // Both columns can be given a field, but neither names the items, and a row without a name is
    // no item. The refusal comes before the progress window, so just the message is queued.
    writeFile("Prices.csv", "Price,Room\n5,Attic\n");
    script().expectMessage("Import Spreadsheet");
    EXPECT_FALSE(importSheet(sheet("Prices.csv", "Prices.trv"), FieldNames(), outcome));
    EXPECT_TRUE(script().lastMessage().text.contains("is set to Item"));
    EXPECT_FALSE(QFileInfo::exists("Prices.trv"));
}
} // namespace
