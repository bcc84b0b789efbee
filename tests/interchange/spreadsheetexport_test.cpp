/*
 * Checks the export of an item file to a spreadsheet that people read. writeHome builds a file
 * with live, old and untitled records and one row of worth data, and the main test compares the
 * whole text written from it. The others look at the captions alone and at a source that is no
 * item file.
 */
#include "filebytes.h"
#include "fixture.h"
#include "succeeded.h"

#include "interchange/spreadsheetexport.h"
#include "platform/stdtime.h"
#include "storage/itemfile.h"
#include "storage/itemworth.h"

#include <QDate>
#include <QFile>

namespace {
// The captions in column order, as the export writes them without the user's names. Item Number
// comes first, so the item's own fields start at index 1.
const QString header =
    "\"Item Number\",\"Item\",\"Category\",\"Room\",\"Store\",\"Brand\",\"Serial #\",\"Model\","
    "\"Value\",\"Insured\",\"Warranty\",\"Heir\",\"Custom1\",\"Quantity\",\"Custom2\","
    "\"Condition\",\"Buy Price\",\"Location\",\"Buy Date\",\"History\",\"Description\","
    "\"Photo File\",\"Replacement Cost\",\"Appraised Value\","
    "\"Appraisal Date\",\"Appraiser\",\"Warranty Ends\",\"Status\",\"Status Date\","
    "\"Status Note\",\"Last Seen\"\r\n";

long day(int y, int m, int d) {
    return StdTime::dayNumber(QDate(y, m, d));
}

// A sofa with every field, a bare lamp, and what no export shows: an old version of the
// sofa and an untitled record.
void writeHome(const QString& name) {
    // The file works on this one record: add stores what r holds at that moment, so r has to be
    // cleared and filled before each call.
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    const auto add = [&](const QString& title, std::int32_t created, std::uint8_t deleted) {
        r.clear();
        r.title = title;
        r.createdDate = created;
        r.deleted = deleted;
        // The keys are made from the title and room, so they are built after these are set.
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
    };
    add("Old sofa", 81000, 1);
    r.clear();
    r.title = "Sofa, \"green\"";
    r.category = "Furniture";
    r.room = "Lounge";
    r.store = "Main St";
    r.brand = "Koll";
    r.serial = "S-1";
    r.model = "K2";
    r.value = Amount::fromHundredths(80000);
    r.insured = "Yes";
    r.warranty = "5 years";
    r.heir = "Ann";
    r.custom1 = "c1";
    r.quantity = "1";
    r.custom2 = "c2";
    r.condition = "Good";
    r.buyPrice = Amount::fromHundredths(99950);
    r.location = "North wall";
    r.buyDate = "03/04/2021";
    r.history = "Bought\nnew";
    r.description = "Three seats";
    r.photoFile = "sofa.jpg";
    // These two have no column in the header; they are filled to show that their values do not
    // appear in the export.
    r.givenTo = "Bo";
    r.dateGiven = "x";
    r.createdDate = 81000;
    buildKeys(r);
    EXPECT_TRUE(succeeded(file.add()));
    add("Lamp", 81001, 0);
    add("", 81002, 0);
    // The row belongs to the sofa through the created date of 81000, so the two must be changed
    // together.
    WorthRow w{{81000, 0}};
    w.replacementCost = Amount::fromHundredths(129900);
    w.appraisedValue = Amount::fromHundredths(95000);
    w.appraisalDate = std::int32_t(day(2024, 6, 1));
    w.appraiser = "Hollis";
    w.warrantyEnds = std::int32_t(day(2026, 3, 4));
    w.status = ItemStatus::Lent;
    w.statusDate = std::int32_t(day(2025, 1, 2));
    w.statusNote = "to Mara";
    w.lastSeen = std::int32_t(day(2025, 1, 1));
    ASSERT_TRUE(writeWorth(file.file(), w));
    file.close();
}

class SpreadsheetExport : public TrovellaTest {};

TEST_F(SpreadsheetExport, WritesEveryFieldOfEveryLiveItemUnderTheDefaultNames) {
    writeHome("Home.trv");
    const Result written = exportSpreadsheet("Home.trv", "Home.csv", FieldNames(), false);
    ASSERT_TRUE(written) << written.message().toStdString();
    // The numbers count the items written: the old sofa, stored before the others, takes none. The
    // lamp has 31 columns less its number and name, which leaves 29 empty ones.
    EXPECT_EQ(QString::fromUtf8(bytesOf("Home.csv")),
              header +
                  "\"TRV-1\",\"Sofa, \"\"green\"\"\",\"Furniture\",\"Lounge\",\"Main St\","
                  "\"Koll\",\"S-1\",\"K2\",\"800.00\",\"Yes\",\"5 years\",\"Ann\",\"c1\",\"1\","
                  "\"c2\",\"Good\",\"999.50\",\"North wall\",\"03/04/2021\",\"Bought\nnew\","
                  "\"Three seats\",\"sofa.jpg\",\"1299.00\",\"950.00\","
                  "\"06/01/2024\",\"Hollis\",\"03/04/2026\",\"Lent\",\"01/02/2025\","
                  "\"to Mara\",\"01/01/2025\"\r\n"
                  "\"TRV-2\",\"Lamp\"" +
                  QString(",\"\"").repeated(29) + "\r\n");
}

// The user's names head the columns, each once: a name two columns share is numbered.
TEST_F(SpreadsheetExport, CaptionsAreTheUsersMadeUnique) {
    FieldNames names;
    // The numbers given to setName are not column positions: 17 heads column 12 and 18 column 14.
    // Room is free for column 12 because the room's own column is now Chamber. "history" meets the
    // default History in column 19, case ignored, so the later one is numbered.
    names.setName(17, "Room");
    names.setName(18, "history");
    names.setName(3, "Chamber");
    QStringList captions = spreadsheetHeader(names, true);
    EXPECT_EQ(captions[3], "Chamber");
    EXPECT_EQ(captions[12], "Room");
    EXPECT_EQ(captions[14], "history");
    EXPECT_EQ(captions[19], "History (2)");
    // removeDuplicates gives the number of entries it took out, so 0 means the captions were
    // unique.
    EXPECT_EQ(captions.removeDuplicates(), 0);
    EXPECT_EQ(spreadsheetHeader(names, false).join(',') + "\r\n", QString(header).remove('"'));
}

TEST_F(SpreadsheetExport, AFileThatCannotBeReadWritesNothing) {
    QFile junk("Junk.trv");
    junk.open(QIODevice::WriteOnly);
    junk.write("not a database at all, not at all");
    junk.close();
    const Result written = exportSpreadsheet("Junk.trv", "Junk.csv", FieldNames(), false);
    EXPECT_FALSE(written);
    // The failure names the source that could not be read, not the target.
    EXPECT_EQ(written.file(), "Junk.trv");
    EXPECT_FALSE(QFile::exists("Junk.csv"));
}
} // namespace
