/*
 * Tests the conversion of an item file to CSV through the same dialogs a user sees. Most tests
 * make an item file, queue the answers to the file choice, questions and progress window, convert,
 * and compare the bytes of the CSV beside the source. Unlike a spreadsheet for reading, this CSV
 * carries the header record and deleted records too, so its counts are one above the number of
 * items. The failures are checked from both sides: the message told, and the files left as they
 * were.
 */
#include "conversionfixture.h"
#include "damagedfile.h"
#include "otherprocess.h"
#include "runsql.h"
#include "succeeded.h"

#include "interchange/conversionsteps.h"
#include "platform/csv/csvwriter.h"
#include "platform/ui/beep.h"

#include <QDir>

#include <functional>
#include <memory>
#include <unistd.h>

namespace {
// The keys are derived from the title, so a record made here is complete enough to be stored and
// converted.
ItemRecord item(const char* title) {
    ItemRecord r;
    r.title = title;
    buildKeys(r);
    return r;
}

QList<QByteArray> linesOf(const QByteArray& bytes) {
    // A closed last line leaves an empty piece after the split; taking it off also checks that the
    // file ends with a line feed. Line breaks inside a quoted value would be counted as lines, so
    // this suits records without them.
    QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines.takeLast(), "");
    return lines;
}

using TOCSVTest = ConversionTest;

int beeps = 0;

// The beeps sounded while it lives are counted instead of heard.
struct CountedBeeps {
    // The replaced sound is kept so that the destructor can put it back, even when an assertion
    // leaves the test early. The count starts again at 0 with each object.
    CountedBeeps() : before(replaceBeep([] { ++beeps; })) { beeps = 0; }
    ~CountedBeeps() { replaceBeep(before); }
    BeepSound before;
};

TEST_F(TOCSVTest, AnExportBeepsOnceWhenItEndsWhateverItsLengthAndAnImportNever) {
    // Besides the items, the header record is converted.
    for (const int count : {0, 1, 40}) {
        std::vector<ItemRecord> items;
        for (int i = 0; i < count; ++i)
            items.push_back(item(qPrintable(QStringLiteral("Lamp %1").arg(i))));
        makeItemFile("Garage.trv", items);
        QFile::remove("Garage.CSV");
        // It lives to the end of the loop's body, so it counts during the import as well.
        const CountedBeeps counted;
        exportFile("Garage.trv");
        EXPECT_EQ(shownCount, QString::number(count + 1));
        EXPECT_EQ(beeps, 1) << count << " items";
        // The import writes Garage.TRV; one left from an earlier round would raise a question
        // about replacing it.
        QFile::remove("Garage.TRV");
        // Clears the beep of the export, so that what is counted next comes from the import.
        beeps = 0;
        importFile("Garage.CSV");
        EXPECT_EQ(shownCount, QString::number(count + 1));
        EXPECT_EQ(beeps, 0) << count << " items";
    }
}

TEST_F(TOCSVTest, WritesEveryRecordInPhysicalOrderDeletedOnesIncluded) {
    ItemRecord chair = item("Chair");
    chair.deleted = 1;
    chair.givenTo = "Ann";
    chair.dateGiven = "80000";
    chair.listByStars = 3;
    makeItemFile("Garage.trv", {item("Lamp"), chair, item("Table")});
    exportFile("Garage.trv");
    const QList<QByteArray> lines = linesOf(bytesOf("Garage.CSV"));
    ASSERT_EQ(lines.size(), 4); // the header and three items
    QList<QByteArray> deleted;
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r'));
        // Splitting at commas is enough here because none of these titles holds one.
        const QList<QByteArray> values = line.chopped(1).split(',');
        ASSERT_EQ(values.size(), 31);
        // The chair was given a givenTo, a dateGiven and a listByStars, yet these columns are
        // blank or 0 in every line: the values are not carried into the CSV.
        EXPECT_EQ(values[3], "\"\"");
        EXPECT_EQ(values[4], "\"\"");
        EXPECT_EQ(values[27], "0");
        deleted << values[20];
    }
    // The first 0 is the header record; the chair keeps its place between lamp and table although
    // it is deleted.
    EXPECT_EQ(deleted, (QList<QByteArray>{"0", "0", "1", "0"}));
    EXPECT_TRUE(lines[2].startsWith("\"Chair\","));
    EXPECT_EQ(shownCount, "4");
}

TEST_F(TOCSVTest, WritesEachFieldInItsForm) {
    ItemRecord r;
    r.title = "Lamp, \"big\"";
    r.buyDate = "80123";
    r.buyPrice = Amount::fromHundredths(123450);
    r.category = "   ";
    r.room = "Attic";
    r.value = Amount::fromHundredths(-2000);
    r.photoFile = "/photos/lamp.jpg";
    r.createdDate = 80000;
    r.createdTime = 4500001;
    r.changedDate = 80001;
    r.changedTime = 1;
    buildKeys(r);
    r.history = "Bought at a fair";
    r.store = "Fair";
    r.description = "Brass base\r\nGreen shade\r\nNeeds a new plug";
    makeItemFile("Lamp.trv", {r});
    exportFile("Lamp.trv");
    const QList<QByteArray> lines = bytesOf("Lamp.CSV").split('\n');
    // Three of the five pieces are the item, whose description holds two line breaks, and the last
    // is the empty one after the final line feed.
    ASSERT_EQ(lines.size(), 5); // the header, and the item over three lines
    // The split took the line feeds out, so they are put back before the comparison. Texts are
    // quoted and inner quotes doubled, while amounts and numbers stand bare: -2000 hundredths
    // become -20.00. A category of blanks comes out empty.
    EXPECT_EQ(
        lines[1] + '\n' + lines[2] + '\n' + lines[3] + '\n',
        "\"Lamp, \"\"big\"\"\",\"80123\",1234.50,\"\",\"\",\"\",\"Attic\",\"\",\"\",\"\",\"\","
        "-20.00,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"/photos/lamp.jpg\",0,80000,4500001,80001,"
        "1,\"Attic (Lamp, \"\"big\"\")\",\"Lamp, \"\"big\"\" (Attic)\",0,"
        "\"Bought at a fair\",\"Fair\",\"Brass base\r\nGreen shade\r\nNeeds a new plug\"\r\n");
}

// A record as another program may have stored it: texts too long, cut inside a character
// pair or with trailing blanks, a byte-order mark, numbers beyond their fields. Its line is
// that of the record built from it.
TEST_F(TOCSVTest, AForeignRowIsWrittenAsTheRecordBuiltFromIt) {
    makeItemFile("Odd.trv", {item("Lamp")});
    // SQL writes past the limits that a record keeps. The title has 99 letters and then a
    // character made of two UTF-16 units, so a cut at 100 units would fall between its halves; the
    // whole character is dropped and 99 letters remain. The created date of 2 to the power of 40
    // does not fit in 32 bits.
    runSql(
        "Odd.trv",
        QStringLiteral("UPDATE item SET title = '%1', category = 'Lights   ', artist = '  Attic', "
                       "length = '%2', media = '%3', deleted = 257, createddate = %4, "
                       "buyprice = -1250, rating = 5 WHERE title = 'Lamp'")
            .arg(QString(99, u'x') + QString::fromUcs4(U"\U0001F600") + "tail", QString(30, u'y'),
                 QString::fromUtf8("\ufeffBOM \u00e9   "))
            .arg(std::int64_t(1) << 40));
    const std::vector<ItemRecord> records = itemsOf("Odd.trv");
    ASSERT_EQ(records.size(), 2u);
    exportFile("Odd.trv");
    const QByteArray expected = csvLine(converted(records[0]).toRow(), itemCsvColumns()) +
                                csvLine(converted(records[1]).toRow(), itemCsvColumns());
    EXPECT_EQ(bytesOf("Odd.CSV"), expected);
    // The expected text is itself computed by the program's code, so these two checks pin down
    // what it must contain: the title cut to 99 letters, and the text without its byte-order mark
    // and trailing blanks.
    EXPECT_TRUE(expected.contains("\r\n\"" + QByteArray(99, 'x') + "\","));
    EXPECT_TRUE(expected.contains(",\"BOM \xc3\xa9\","));
}

TEST_F(TOCSVTest, AnEmptyItemFileGivesAnEmptyFile) {
    ItemRecord buffer;
    ItemFile empty(buffer);
    empty.setName("Empty.trv");
    // create makes a file without even the header record, so nothing is converted and the count is
    // 0. A file from makeItemFile with no items still has that one record, and its export beeps.
    ASSERT_TRUE(succeeded(empty.create()));
    const CountedBeeps counted;
    exportFile("Empty.trv");
    EXPECT_EQ(bytesOf("Empty.CSV"), "");
    EXPECT_EQ(shownCount, "0");
    EXPECT_EQ(beeps, 0);
}

TEST_F(TOCSVTest, TheItemFileOpenInTheMainWindowFailsAtTheOpenStep) {
    inUse.items.setName("Items.trv");
    ASSERT_TRUE(succeeded(createItemFile(inUse.items)));
    ASSERT_TRUE(succeeded(inUse.items.open(0x22)));
    script().expectFile("Select File to Convert to .CSV", "Items.trv");
    script().expectMessage("");
    // No progress window is queued, since the conversion ends before it is shown. The window's own
    // file must stay open through the failure.
    convertToCsv(inUse.fileInUse());
    EXPECT_EQ(script().lastMessage().text, "Error: File Is Already Locked");
    EXPECT_FALSE(QFile::exists("Items.CSV"));
    EXPECT_TRUE(inUse.items.isOpen());
}

TEST_F(TOCSVTest, AMissingSourceIsReported) {
    script().expectFile("Select File to Convert to .CSV", "Gone.trv");
    script().expectMessage("");
    convertToCsv(inUse.fileInUse());
    EXPECT_EQ(script().lastMessage().text, "Error: File Not Found");
}

TEST_F(TOCSVTest, TheTargetIsNamedFromTheFirstDotOfTheFileNameBesideItsSource) {
    QDir().mkdir("My.Items");
    makeItemFile("My.Items/Garage.trv", {item("Lamp")});
    // The folder's name has a dot too. A target cut at the first dot of the whole path would land
    // outside the folder, which the last check rules out.
    exportFile("My.Items/Garage.trv");
    EXPECT_EQ(linesOf(bytesOf("My.Items/Garage.CSV")).size(), 2);
    // Hidden files are listed as well, so a working file left behind would be found.
    EXPECT_EQ(QDir("My.Items").entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Garage.CSV", "Garage.trv"}));
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(ConversionTargetName, ComesFromTheFirstDotOfTheFileName) {
    // The dots of folders do not count, not even the one in "./". Garage.old.csv loses both its
    // endings, and a name without a dot just gets the new one.
    const struct {
        const char* source;
        const char* extension;
        const char* target;
    } cases[] = {
        {"/home/a/Items/Garage.trv", "CSV", "/home/a/Items/Garage.CSV"},
        {"/home/a/My.Items/Garage.trv", "CSV", "/home/a/My.Items/Garage.CSV"},
        {"/home/a/Items/Garage.old.csv", "TRV", "/home/a/Items/Garage.TRV"},
        {"./Home.trv", "CSV", "./Home.CSV"},
        {"/home/a/My.Items/Garage", "CSV", "/home/a/My.Items/Garage.CSV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversionTargetName(c.source, c.extension), c.target) << c.source;
}

TEST_F(TOCSVTest, AnExistingTargetIsKeptUnlessTheUserAgreesToReplaceIt) {
    makeItemFile("Garage.trv", {item("Lamp")});
    writeFile("Garage.CSV", "mine\r\n");
    script().expectFile("Select File to Convert to .CSV", "Garage.trv");
    // No progress window is queued for this round: after No nothing is converted.
    script().expectMessage("Replace File", Modal::No);
    convertToCsv(inUse.fileInUse());
    EXPECT_EQ(script().lastMessage().text,
              "Garage.CSV already exists.  Do you want to replace it?");
    EXPECT_EQ(bytesOf("Garage.CSV"), "mine\r\n");

    script().expectFile("Select File to Convert to .CSV", "Garage.trv");
    script().expectMessage("Replace File", Modal::Yes);
    script().expectWindow("Converting File");
    convertToCsv(inUse.fileInUse());
    EXPECT_EQ(linesOf(bytesOf("Garage.CSV")).size(), 2);
}

TEST_F(TOCSVTest, TakesASourceOfAnyLength) {
    // Each round adds 41 characters, until the path has at least 400. The length is spread over
    // many folders because file systems limit a single name.
    QString folder = QDir::currentPath();
    while (folder.size() < 400)
        folder += '/' + QString(40, 'd');
    ASSERT_TRUE(QDir().mkpath(folder));
    makeItemFile(folder + "/Garage.trv", {item("Lamp")});
    script().expectFile("Select File to Convert to .CSV", folder + "/Garage.trv");
    script().expectWindow("Converting File");
    convertToCsv(inUse.fileInUse());
    EXPECT_EQ(linesOf(bytesOf(folder + "/Garage.CSV")).size(), 2);
}

// The CSV never replaces an item file a running program has open, nor its own source
// under a second name; the file stays as it was.
TEST_F(TOCSVTest, NeverReplacesAFileOpenElsewhereOrItsOwnSource) {
    // make sets up the obstacle at the target's name. It returns the process that holds the file
    // open, or null where a second name for the source is the obstacle.
    const struct {
        const char* target;
        std::function<std::unique_ptr<OtherProcess>()> make;
        const char* says;
    } cases[] = {
        {"Garage.CSV",
         [] {
             makeItemFile("Garage.CSV", {item("Kept")});
             return std::make_unique<OtherProcess>("Garage.CSV");
         },
         "Garage.CSV is open in Trovella Manager and can't be replaced."},
        {"Garage.CSV",
         [] {
             // A hard link gives the source a second name, so comparing paths would not show that
             // the two are one file.
             EXPECT_EQ(::link("Garage.trv", "Garage.CSV"), 0);
             return nullptr;
         },
         "Garage.CSV is the file being converted."},
    };
    for (const auto& c : cases) {
        makeItemFile("Garage.trv", {item("Lamp")});
        // The holder has to live past the conversion, or the file would no longer be open
        // elsewhere.
        const auto holder = c.make();
        // Read after make has run, because make is what puts the target there.
        const QByteArray before = bytesOf(c.target);
        script().expectFile("Select File to Convert to .CSV", "Garage.trv");
        script().expectMessage("Can't Replace File");
        convertToCsv(inUse.fileInUse());
        EXPECT_EQ(script().lastMessage().text, c.says);
        EXPECT_EQ(bytesOf(c.target), before) << c.says;
        // The next case links to this name, and link fails when the name exists.
        QFile::remove("Garage.CSV");
    }
}

// One way to spoil an item file, with the number of records the message must then say could be
// read.
struct Damage {
    const char* name;
    void (*damage)(const QString&);
    const char* readable;
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// ConversionTest is already a test fixture, so just the parameter interface is added;
// TestWithParam would bring in a second base of testing::Test.
class TOCSVDamagedSource : public ConversionTest, public testing::WithParamInterface<Damage> {};

// A damaged item file gives no file and leaves the one before as it was, whether a record
// cannot be read or the check of the pages, beside the conversion, finds the damage.
TEST_P(TOCSVDamagedSource, GivesNoFileAndKeepsTheOneBefore) {
    std::vector<ItemRecord> items;
    for (int i = 0; i < 60; ++i)
        items.push_back(item(qPrintable(QStringLiteral("Lamp %1 ").arg(i) + QString(900, 'x'))));
    makeItemFile("Garage.trv", items);
    GetParam().damage("Garage.trv");
    writeFile("Garage.CSV", "mine\r\n");
    script().expectFile("Select File to Convert to .CSV", "Garage.trv");
    // The user agrees to the replacement, so it is the damage alone that saves the old CSV.
    script().expectMessage("Replace File", Modal::Yes);
    script().expectWindow("Converting File");
    script().expectMessage("");
    convertToCsv(inUse.fileInUse());
    EXPECT_EQ(script().lastMessage().text,
              QStringLiteral("Error: Invalid Data File\n\nGarage.trv is damaged: %1 could be read. "
                             "Garage.CSV was not written; the file of that name is as it was.")
                  .arg(GetParam().readable));
    EXPECT_EQ(bytesOf("Garage.CSV"), "mine\r\n");
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Garage.CSV", "Garage.trv"}));
}

// With a spoilt key page the 60 items and the header record can still be read, so 61 are told and
// only the check of the pages can stop the conversion. With a spoilt table page the reading itself
// fails at once.
INSTANTIATE_TEST_SUITE_P(Damages, TOCSVDamagedSource,
                         testing::Values(Damage{"KeyPage", damageAKeyPage, "61 records"},
                                         Damage{"TablePage", damageTheItemTable, "0 records"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TOCSVTest, CancellingTheDialogDoesNothing) {
    makeItemFile("Garage.trv", {item("Lamp")});
    // An empty name stands for a dialog closed without a choice. No message or window is queued,
    // as none should follow.
    script().expectFile("Select File to Convert to .CSV", "");
    convertToCsv(inUse.fileInUse());
    EXPECT_FALSE(QFile::exists("Garage.CSV"));
    ASSERT_EQ(script().fileDialogs().size(), 1u);
    EXPECT_EQ(script().fileDialogs()[0].text, "Mirelund|*.TRV|ALL|*.*");
}
} // namespace
