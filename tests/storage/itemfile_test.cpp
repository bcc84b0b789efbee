/*
 * Checks how item files open, fill, walk and fail, each through an ItemFile and the Result its
 * calls return. A test writes a file under a relative name, opens it, and compares what it reads
 * with what was put in. Reading goes through the one ItemRecord given to the ItemFile: set starts
 * a walk and each next fills that same record, so a field must be copied out before the following
 * step. The schema cases alter a good file by SQL and expect a refusal; the others cover rollback,
 * upgrades, keys and error codes.
 */
#include "filebytes.h"
#include "fixture.h"
#include "numbereditems.h"
#include "olditemfile.h"
#include "refusedfile.h"
#include "runsql.h"
#include "succeeded.h"

#include "damagedfile.h"

#include "storage/itemfile.h"

#include <QFile>
#include <functional>

namespace {
// An item file of the given number of items, each long enough to fill pages.
void writeItems(const QString& name, int count) {
    writeNumberedItems(name, count, [](ItemRecord& r, int i) {
        r.title = QStringLiteral("Item %1").arg(i);
        // The letter follows the item's number: number 1 gives b, 25 gives z and 26 starts again
        // at a.
        r.history = QString(1000, QLatin1Char(char('a' + i % 26)));
    });
}

QStringList titlesOf(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(file.open()));
    QStringList titles;
    Result read = file.set();
    // The walk stops at the first Result that fails. The end of the file is such a failure too, so
    // a read error would only show as a shorter list. The header record is not skipped: its blank
    // title is in the list, which does no harm while callers compare one such list with another.
    while (read && (read = file.next()))
        titles << r.title.trimmed();
    file.close();
    return titles;
}

struct SchemaChange {
    const char* name;
    const char* sql;
};

// GoogleTest finds this by the parameter's type and prints the name in its messages, where it
// would otherwise show the struct's raw bytes.
void PrintTo(const SchemaChange& c, std::ostream* os) {
    *os << c.name;
}

class ForeignSchema : public TrovellaTestWithParam<SchemaChange> {};

// Someone can send an item file: one holding anything the program did not put there is
// not an item file, and nothing of it runs.
TEST_P(ForeignSchema, IsNotAnItemFile) {
    writeItems("Sent.trv", 3);
    // The file is a good item file up to here, so the refusal can only come from this change.
    runSql("Sent.trv", GetParam().sql);
    expectNotAnItemFile("Sent.trv");
}

// The last two changes keep every name: the index is still titlekeykey and the column still songs.
// Comparing names alone would let them pass, so the definitions have to be compared. With
// writable_schema on, the UPDATE edits the stored CREATE text itself.
INSTANTIATE_TEST_SUITE_P(
    Changes, ForeignSchema,
    testing::Values(
        SchemaChange{"Trigger",
                     "CREATE TRIGGER tr AFTER INSERT ON item BEGIN DELETE FROM item; END"},
        SchemaChange{"View", "CREATE VIEW everything AS SELECT * FROM item"},
        SchemaChange{"OtherTable", "CREATE TABLE notes (body TEXT)"},
        SchemaChange{"OtherIndex", "CREATE INDEX extra ON item(songs)"},
        SchemaChange{"KeyOnOtherColumns",
                     "DROP INDEX titlekeykey; CREATE INDEX titlekeykey ON item(songs)"},
        SchemaChange{"ColumnOfAnotherType",
                     "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                     "replace(sql, 'songs TEXT', 'songs BLOB') WHERE name = 'item'"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A crash in the middle of a change leaves its journal: the program's own open rolls the
// change back, then checks the file.
TEST(ItemFile, OpeningRollsBackAnInterruptedChange) {
    writeItems("Home.trv", 40);
    const QStringList before = titlesOf("Home.trv");
    const QByteArray bytesBefore = bytesOf("Home.trv");
    leaveAnInterruptedChange("Home.trv");
    // If the bytes were the same, the titles would match at the end even with no rollback, and the
    // test would prove nothing.
    ASSERT_NE(bytesOf("Home.trv"), bytesBefore) << "half of the change is on disk";
    ItemRecord r;
    ItemFile reader(r);
    reader.setName("Home.trv");
    // This open has to come before the writing one, which clears the journal away. Reading only,
    // it cannot roll back, so it must report the interrupted change.
    const Result opened = reader.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    EXPECT_TRUE(opened.isInterruptedChange()) << opened.code();
    ItemFile file(r);
    file.setName("Home.trv");
    ASSERT_EQ(file.open().code(), ErrorCode::None);
    // SQLite takes a leftover journal as the sign of an unfinished change, so its absence shows
    // that the rollback was completed.
    EXPECT_FALSE(QFile::exists("Home.trv-journal"));
    file.close();
    EXPECT_EQ(titlesOf("Home.trv"), before);
}

// The window's start-up has the layout check worked out ahead: files of the current and of
// the first version open against it as they do without it, the older one upgraded.
TEST(ItemFile, ALayoutCheckWorkedOutAheadOpensCurrentAndOlderFiles) {
    writeItems("Current.trv", 3);
    writeVersion1ItemFile("First.trv", {"Lamp", "Sofa"});
    // The number is what upgradedFrom must give: 0 where no upgrade ran, 1 for the file written as
    // version 1.
    const std::vector<std::pair<QString, int>> cases{{"Current.trv", 0}, {"First.trv", 1}};
    for (const auto& [name, upgradedFrom] : cases) {
        ItemRecord r;
        ItemFile file(r);
        file.file().prepareLayoutCheck();
        file.setName(name);
        EXPECT_EQ(file.open().code(), ErrorCode::None) << name.toStdString();
        EXPECT_TRUE(file.isOpen()) << name.toStdString();
        EXPECT_EQ(file.file().upgradedFrom(), upgradedFrom) << name.toStdString();
    }
}

TEST(ItemFile, ANewFileHoldsExactlyItsHeaderRecord) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("New.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    // This open succeeds only because createItemFile leaves the file closed; opening an open file
    // gives FileAlreadyOpen.
    ASSERT_EQ(file.open().code(), 0);
    // The header counts as a record, so a file without items has 1 and not 0.
    EXPECT_EQ(file.records(), 1);
    EXPECT_TRUE(succeeded(file.set()));
    EXPECT_TRUE(succeeded(file.next()));
    EXPECT_TRUE(r.title.isBlank());
    EXPECT_EQ(r.deleted, 0);
    EXPECT_NE(r.createdDate, 0);
    EXPECT_EQ(r.changedTime, r.createdTime);
}

TEST(ItemFile, RecordsWithAllKeyFieldsBlankAreLeftOutOfTheKey) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("Keys.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    r.clear();
    r.title = "Lamp";
    EXPECT_TRUE(succeeded(file.add()));
    // The record is reused for the next item. Without this clear it would still hold the title
    // Lamp and get an entry in the key.
    r.clear();
    r.condition = "only a condition";
    EXPECT_TRUE(succeeded(file.add()));
    QStringList titles;
    // This walks the key and not the table: the file holds three records by now, and the key gives
    // one. Each row is unpacked into a record of its own, leaving r alone.
    KeyView view(file.file(), "categorykey");
    Row row;
    Result read = view.open();
    while (read && (read = view.next(row))) {
        ItemRecord seen;
        seen.fromRow(row);
        titles << seen.title.trimmed();
    }
    // The header and the record without category and title are in no such key.
    EXPECT_EQ(titles, QStringList{"Lamp"});
}
} // namespace

// Each failed operation says what failed and names the file.
TEST(ItemFile, EachFailureGivesItsCodeAndNamesTheFile) {
    writeItems("Home.trv", 2);
    ItemRecord r;
    ItemFile file(r);
    // The steps share one ItemFile and run in this order, each building on the state the last one
    // left. The read of a closed file names Gone.trv because the step before set that name, and
    // the rewrite fails because the read just before it found no record. A new step must fit the
    // state at its place.
    const struct {
        const char* step;
        // Building the table runs nothing: the lambda holds the test's file by reference and acts
        // when the loop calls it.
        std::function<Result()> run;
        long code;
        const char* file;
    } rows[] = {
        {"open of a missing file",
         [&] {
             file.setName("Gone.trv");
             return file.open();
         },
         ErrorCode::FileNotFound, "Gone.trv"},
        {"read of a closed file", [&] { return file.get(1); }, ErrorCode::FileNotOpen, "Gone.trv"},
        {"open",
         [&] {
             file.setName("Home.trv");
             return file.open();
         },
         ErrorCode::None, ""},
        {"second open", [&] { return file.open(); }, ErrorCode::FileAlreadyOpen, "Home.trv"},
        {"read of a position never given", [&] { return file.get(999); }, ErrorCode::RecordNotFound,
         "Home.trv"},
        {"rewrite after a failed read", [&] { return file.put(); }, ErrorCode::RecordNotFound,
         "Home.trv"},
        {"copy of the open file", [&] { return file.copyTo("Copy.trv"); },
         ErrorCode::FileAlreadyOpen, "Home.trv"},
        {"walk to its end",
         [&] {
             // Hands back the Result that ended the walk, so reaching the end is seen as
             // RecordNotAvailable and not as success.
             Result read = file.set();
             while (read && (read = file.next())) {
             }
             return read;
         },
         ErrorCode::RecordNotAvailable, "Home.trv"},
    };
    for (const auto& row : rows) {
        const Result done = row.run();
        EXPECT_EQ(done.code(), row.code) << row.step;
        EXPECT_EQ(done.file(), QString::fromLatin1(row.file)) << row.step;
        EXPECT_EQ(done.message(), row.code == ErrorCode::None ? QString() : errorTextFor(row.code))
            << row.step;
    }
    // A refused copy must not leave a file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists("Copy.trv"));
    file.close();
}
