/*
 * Runs KeyedFile and KeyView against real database files in the working folder. The fixture
 * creates and opens things.db before each of its tests, which add rows through it and compare what
 * a read by position or a walk along a key gives back. The record last added or read is the
 * current one, so the order of calls decides what remove, put and putNumber act on. The copy tests
 * close the file before copying it. The last suite needs no fixture and checks which code a
 * failing open gives.
 */
#include "filebytes.h"
#include "platform/errorstate.h"
#include "platform/keyedfile.h"
#include "platform/keyedfileparts.h"
#include "platform/textorder.h"
#include "qtprinting.h"
#include "succeeded.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
FileDeclaration declaration() {
    FileDeclaration d;
    d.table = "thing";
    d.applicationId = 0x54455354;
    d.userVersion = 3;
    // The order here is the index order in a Row: 0 is name, 1 is kind, 2 is amount. The calls
    // putNumber(2, 9) and std::get on r[2] depend on it.
    d.fields = {{"name", FieldDeclaration::Text, 20},
                {"kind", FieldDeclaration::Text, 10},
                {"amount", FieldDeclaration::Number, 0}};
    // kindkey sorts by kind first and by name within a kind, while dynamic names no fields at all.
    d.keys = {{"namekey", {"name"}, true, true},
              {"kindkey", {"kind", "name"}, true, true},
              {"dynamic", {}, true, true}};
    return d;
}

// The values must stand in the order of the declared fields. The defaults also serve as the
// expected values of fields that a view has not read.
Row row(const QString& name, const QString& kind = {}, std::int64_t amount = 0) {
    return {name, kind, amount};
}

QString nameOf(const Row& r) {
    return std::get<QString>(r[0]);
}

class KeyedFileTest : public testing::Test {
protected:
    void SetUp() override {
        file.setName("things.db");
        // A fatal failure in SetUp keeps the test body from running, so no test works on a file
        // that is not open.
        ASSERT_EQ(file.create().code(), 0);
        ASSERT_EQ(file.open().code(), 0);
    }
    // Collects the names in key order until a read fails. Any failure ends the loop, so the code
    // is checked afterwards: RecordNotAvailable is the normal end, and another error cannot pass
    // for a short list.
    QStringList walk(const QString& key, KeyView::Filter filter = {}) {
        KeyView view(file, key, std::move(filter));
        QStringList names;
        Row r;
        Result read = view.open();
        while (read && (read = view.next(r)))
            names << nameOf(r);
        EXPECT_EQ(read.code(), ErrorCode::RecordNotAvailable);
        return names;
    }
    KeyedFile file{declaration()};
};

TEST_F(KeyedFileTest, PhysicalOrderIsTheOrderOfAddingAndPositionsAreNeverReused) {
    for (const char* n : {"b", "a", "c"})
        EXPECT_TRUE(succeeded(file.add(row(n))));
    const std::int64_t last = file.position();
    // The record just added is current, so this removes c. It held the highest position, which a
    // plain "largest plus one" would hand out again; d must get a higher one.
    EXPECT_TRUE(succeeded(file.remove()));
    EXPECT_TRUE(succeeded(file.add(row("d"))));
    EXPECT_GT(file.position(), last);
    QStringList names;
    Row r;
    // Reading after set goes by position and uses no key: b comes before a because it was added
    // first.
    Result read = file.set();
    while (read && (read = file.next(r)))
        names << nameOf(r);
    EXPECT_EQ(read.code(), ErrorCode::RecordNotAvailable);
    EXPECT_EQ(names, (QStringList{"b", "a", "d"}));
}

TEST_F(KeyedFileTest, TextsLoseTrailingBlanksAndRewriteChangesTheRecordLastRead) {
    EXPECT_TRUE(succeeded(file.add(row("lamp   ", "x"))));
    const auto at = file.position();
    Row r;
    EXPECT_TRUE(succeeded(file.get(at, r)));
    EXPECT_EQ(nameOf(r), "lamp");
    // put rewrites the record read just before it, in place: the same position now gives chair
    // with the amount 7.
    EXPECT_TRUE(succeeded(file.put(row("chair", "y", 7))));
    EXPECT_TRUE(succeeded(file.get(at, r)));
    EXPECT_EQ(nameOf(r), "chair");
    EXPECT_EQ(std::get<std::int64_t>(r[2]), 7);
    EXPECT_EQ(file.get(at + 100, r).code(), ErrorCode::RecordNotFound);
}

TEST_F(KeyedFileTest, ANumberRewriteChangesOnlyThatFieldOfTheRecordLastRead) {
    EXPECT_TRUE(succeeded(file.add(row("lamp", "x", 1))));
    const auto lamp = file.position();
    EXPECT_TRUE(succeeded(file.add(row("chair", "y", 2))));
    Row r;
    // After the two adds chair is current. Reading lamp makes that one current again, so putNumber
    // has to change lamp.
    EXPECT_TRUE(succeeded(file.get(lamp, r)));
    EXPECT_EQ(file.putNumber(2, 9).code(), 0);
    EXPECT_TRUE(succeeded(file.get(lamp, r)));
    EXPECT_EQ(r, row("lamp", "x", 9));
    // By kind, x comes before y, so lamp leads although chair comes first by name.
    EXPECT_EQ(walk("kindkey"), (QStringList{"lamp", "chair"}));
    EXPECT_EQ(file.get(lamp + 100, r).code(), ErrorCode::RecordNotFound);
    EXPECT_EQ(file.putNumber(2, 5).code(), ErrorCode::RecordNotFound)
        << "no record is current after a failed read";
    // chair was added right after lamp and so has the next position. Its amount must still be 2
    // after both the rewrite of lamp and the refused one.
    EXPECT_TRUE(succeeded(file.get(lamp + 1, r)));
    EXPECT_EQ(r, row("chair", "y", 2));
}

TEST_F(KeyedFileTest, KeyOrderMatchesTheInMemoryOrderOfTexts) {
    const QStringList names{"banana", "Apple",  "apple", "_under", "Zed", "[x",
                            "éclair", "Éclair", "10",    "9",      "a b", "ab"};
    for (const QString& n : names)
        EXPECT_TRUE(succeeded(file.add(row(n))));
    QStringList expected = names;
    // Where lessNoCase puts neither of two names first, stable_sort leaves them in the order of
    // adding, so the key must settle such ties the same way.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return lessNoCase(a, b); });
    EXPECT_EQ(walk("namekey"), expected);
}

TEST_F(KeyedFileTest, OptionalKeysLeaveOutRecordsWithAllComponentsBlank) {
    EXPECT_TRUE(succeeded(file.add(row("", ""))));
    EXPECT_TRUE(succeeded(file.add(row("titled", ""))));
    EXPECT_TRUE(succeeded(file.add(row("", "kinded"))));
    // Only the first row is left out, as both its kind and its name are blank. A blank kind sorts
    // before "kinded", so titled leads, and the empty name belongs to the row that has just a
    // kind.
    EXPECT_EQ(walk("kindkey"), (QStringList{"titled", ""}));
    // Here name is the one component, so a row with a kind but no name is left out too.
    EXPECT_EQ(walk("namekey"), (QStringList{"titled"}));
}

TEST_F(KeyedFileTest, AViewGivenFieldsReadsOnlyThoseInKeyOrder) {
    EXPECT_TRUE(succeeded(file.add(row("lamp", "light", 7))));
    EXPECT_TRUE(succeeded(file.add(row("chair", "seat", 3))));
    // Only field 2 is read. Rows keep their full width with name and kind blank, and the amounts
    // come as 3 then 7 because chair precedes lamp in the key.
    KeyView view(file, "namekey", {}, {2});
    std::vector<Row> read;
    Row r;
    Result walked = view.open();
    while (walked && (walked = view.next(r)))
        read.push_back(r);
    EXPECT_EQ(read, (std::vector<Row>{row("", "", 3), row("", "", 7)}));
}

TEST_F(KeyedFileTest, ViewsApplyTheirFilter) {
    for (auto [n, a] : std::vector<std::pair<const char*, int>>{{"c", 1}, {"a", 0}, {"b", 1}})
        EXPECT_TRUE(succeeded(file.add(row(n, {}, a))));
    // The filter can test amount although namekey does not contain it. It drops a, whose amount is
    // 0, and the rest keep the key's order, not that of adding.
    EXPECT_EQ(walk("namekey", [](const Row& r) { return std::get<std::int64_t>(r[2]) == 1; }),
              (QStringList{"b", "c"}));
}

TEST_F(KeyedFileTest, RollbackUndoesTheTransaction) {
    EXPECT_TRUE(succeeded(file.add(row("kept"))));
    ASSERT_EQ(file.begin().code(), 0);
    EXPECT_TRUE(succeeded(file.add(row("dropped"))));
    // kept was added before begin, so it lies outside the transaction and is the one record left.
    EXPECT_TRUE(succeeded(file.rollback()));
    EXPECT_EQ(file.records(), 1);
}

// A file is outside input: nothing in its schema may run functions of the program's.
TEST_F(KeyedFileTest, ItsConnectionTrustsNoSchema) {
    sqlite3_stmt* st = nullptr;
    // The setting belongs to a connection, so it is asked for through the file's own handle;
    // another connection would report its own value.
    sqlite3_prepare_v2(DriverConnection::of(file), "PRAGMA trusted_schema", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
}

TEST_F(KeyedFileTest, AWriteThatFindsNoRoomSaysTheDiskIsFull) {
    // The file may not grow beyond its pages now: as on a full disk.
    sqlite3_exec(DriverConnection::of(file), "PRAGMA max_page_count = 8", nullptr, nullptr,
                 nullptr);
    // Eight pages of 4096 bytes hold 32,768 bytes, while the texts of 2000 rows come to about
    // 38,900 characters, so room runs out before the rows do. The loop stops at the first failure
    // and keeps its result for the checks below.
    Result added = file.begin();
    for (int i = 0; i < 2000 && added; ++i)
        added = file.add(row(QStringLiteral("thing %1").arg(i), QString(10, 'k')));
    EXPECT_TRUE(added.isDiskFull());
    EXPECT_TRUE(added.reason().startsWith("The disk is full")) << added.message().toStdString();
    EXPECT_EQ(added.file(), QStringLiteral("things.db"));
}

TEST_F(KeyedFileTest, AppendDropsTheKeysUntilTheyAreBuilt) {
    EXPECT_TRUE(succeeded(file.append(row("z"))));
    EXPECT_TRUE(succeeded(file.append(row("y"))));
    file.close();
    // Unlike add, append leaves the keys behind the records. That state outlasts the close, so the
    // next open is refused until buildKeys has run on the closed file.
    EXPECT_EQ(file.open().code(), ErrorCode::KeyFileMustBeRebuilt);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.buildKeys().code(), 0);
    EXPECT_EQ(file.open().code(), 0);
    EXPECT_EQ(walk("namekey"), (QStringList{"y", "z"}));
}

TEST_F(KeyedFileTest, ASecondOpenOfTheSameFileIsRefusedWhileReadersAreWelcome) {
    KeyedFile second(declaration());
    second.setName("things.db");
    // FileLocked tells that another KeyedFile holds the file; FileAlreadyOpen, below, that this
    // very object is open already.
    EXPECT_EQ(second.open().code(), ErrorCode::FileLocked);
    EXPECT_EQ(second.open(OpenMode::ReadOnly | OpenMode::DenyNone).code(), 0);
    EXPECT_EQ(file.open().code(), ErrorCode::FileAlreadyOpen);
    file.close();
    second.close();
    EXPECT_EQ(second.open().code(), 0);
}

TEST_F(KeyedFileTest, CopyOfTheClosedFileHoldsItsRecords) {
    EXPECT_TRUE(succeeded(file.add(row("one"))));
    file.close();
    ASSERT_EQ(file.copyTo("copy.db").code(), 0);
    KeyedFile copy(declaration());
    copy.setName("copy.db");
    ASSERT_EQ(copy.open().code(), 0);
    EXPECT_EQ(copy.records(), 1);
}

// A second name of the file itself is no target: the copy would replace its own source.
TEST_F(KeyedFileTest, ACopyOntoAnotherNameOfItselfIsRefused) {
    EXPECT_TRUE(succeeded(file.add(row("one"))));
    file.close();
    // A hard link is a second name for the same file, so comparing the two names would not show
    // that source and target are one.
    ASSERT_EQ(::link("things.db", "second name.db"), 0);
    EXPECT_EQ(file.copyTo("second name.db").code(), ErrorCode::SharingViolation);
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_EQ(file.records(), 1);
}

// A file whose bytes are not the pages its header counts is not copied: the copy would be
// no whole file. Nothing is left where the copy was to go.
TEST_F(KeyedFileTest, CopyOfAFileNotOfItsHeadersLengthIsRefused) {
    for (const char* n : {"a", "b", "c"})
        EXPECT_TRUE(succeeded(file.add(row(n))));
    file.close();
    const QByteArray whole = bytesOf("things.db");
    // Both cases keep the header as it was, so its page count is one too high for the first and
    // one too low for the second.
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"a page short", whole.left(whole.size() - 4096)},
        {"a page too long", whole + QByteArray(4096, '\0')}};
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        QFile changed("changed.db");
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        changed.write(bytes);
        changed.close();
        KeyedFile other(declaration());
        other.setName("changed.db");
        EXPECT_NE(other.copyTo("copy.db").code(), ErrorCode::None);
        EXPECT_FALSE(QFile::exists("copy.db"));
        // Names that begin with a dot are listed only with QDir::Hidden. Without it a leftover
        // part of the copy would go unseen.
        EXPECT_TRUE(QDir().entryList({".copy.db*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(KeyedFileTest, RangeReadsGiveTheirOutcomeAndLeaveTheErrorStateAlone) {
    for (const char* n : {"a", "b", "c"})
        EXPECT_TRUE(succeeded(file.add(row(n))));
    const auto [ranged, first, last] = file.positionRange();
    ASSERT_TRUE(succeeded(ranged));
    QStringList names;
    // None of the reads below returns this code, so finding it unchanged at the end shows that
    // they did not write to the error state.
    setError(ErrorCode::RecordNotAvailable);
    const Result whole =
        file.readRange(first, last, [&](std::int64_t, const Row& r) { names << nameOf(r); });
    EXPECT_EQ(whole.code(), ErrorCode::None);
    // a is missing: with the bounds from positionRange, the record at the lower end is not handed
    // over.
    EXPECT_EQ(names, (QStringList{"b", "c"}));
    EXPECT_EQ(errorCode(), ErrorCode::RecordNotAvailable);

    QFile junk("junkrange.db");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const std::vector<std::pair<const char*, long>> cases{
        {"missingrange.db", ErrorCode::FileNotFound}, {"junkrange.db", ErrorCode::InvalidDataFile}};
    for (const auto& [name, code] : cases) {
        KeyedFile other(declaration());
        other.setName(name);
        // The object was never opened, so the read itself must find the file unusable and name it
        // in its result.
        const Result failure = other.readStoredRange(
            0, 10, [](std::int64_t, const std::vector<KeyedFile::StoredField>&) {});
        EXPECT_EQ(failure.code(), code) << name;
        EXPECT_EQ(failure.file(), QString::fromLatin1(name));
        EXPECT_EQ(errorCode(), ErrorCode::RecordNotAvailable) << name;
    }
}

TEST(KeyedFileOpen, FailuresSayWhy) {
    QFile junk("junk.db");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // other.db is a sound SQLite database with a table of the right name, but it has none of the
    // declared fields name, kind and amount.
    sqlite3* other = nullptr;
    sqlite3_open("other.db", &other);
    sqlite3_exec(other, "CREATE TABLE thing (position INTEGER PRIMARY KEY)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(other);
    const std::vector<std::pair<const char*, long>> cases{
        {"missing.db", ErrorCode::FileNotFound},
        {"no/such/folder/x.db", ErrorCode::PathNotFound},
        {"junk.db", ErrorCode::InvalidDataFile},
        {"other.db", ErrorCode::InvalidRecordDeclaration}};
    for (const auto& [name, code] : cases) {
        KeyedFile f(declaration());
        f.setName(name);
        EXPECT_EQ(f.open().code(), code) << name;
        EXPECT_FALSE(f.isOpen()) << name;
    }
}
} // namespace
