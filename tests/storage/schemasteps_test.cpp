/*
 * Checks how the version stored in an item file decides what an open does with it. Opening for
 * writing brings an older file up to the program's version and tells through upgradedFrom where it
 * began, while opening read-only leaves it alone. A file whose objects do not fit its version, or
 * whose version the program does not know, is refused both ways. The tests compare what ItemFile
 * reports with the version, names or bytes found in the file.
 */
#include "filebytes.h"
#include "fixture.h"
#include "olditemfile.h"
#include "refusedfile.h"
#include "runsql.h"
#include "succeeded.h"

#include "storage/itemfile.h"

#include <QFile>

namespace {
const QStringList items{"Lamp", "Sofa", "Piano"};

// Taken from the declaration, so the tests go on holding when a version is added.
const int current = itemFileDeclaration().currentVersion();
} // namespace

TEST(SchemaSteps, ANewItemFileHoldsEveryStep) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("New.trv");
    ASSERT_EQ(createItemFile(file).code(), ErrorCode::None);
    EXPECT_EQ(storedVersionOf("New.trv"), current);
    // With a single version there would be no step to take, and the upgrade tests below would show
    // nothing.
    EXPECT_GE(current, 2);
    EXPECT_TRUE(schemaNamesOf("New.trv").contains("documents"));
    EXPECT_EQ(file.open().code(), ErrorCode::None);
    // 0 means that no upgrade ran: a new file is made in the current version from the start.
    EXPECT_EQ(file.file().upgradedFrom(), 0);
}

TEST(SchemaSteps, AVersion1FileIsUpgradedWhenOpenedForWritingWithEveryItemKept) {
    writeVersion1ItemFile("Old.trv", items);
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    ASSERT_EQ(file.open().code(), ErrorCode::None);
    EXPECT_EQ(file.file().upgradedFrom(), 1);
    EXPECT_EQ(file.file().version(), current);
    EXPECT_EQ(titlesOf(file), items);
    file.close();
    // version above is what the open file reports; this is what stays in the file once it is
    // closed.
    EXPECT_EQ(storedVersionOf("Old.trv"), current);
    EXPECT_TRUE(schemaNamesOf("Old.trv").contains("documentsitemkey"));
    // Told once: the next open finds a file of the current version.
    ASSERT_EQ(file.open().code(), ErrorCode::None);
    EXPECT_EQ(file.file().upgradedFrom(), 0);
    EXPECT_EQ(titlesOf(file), items);
}

TEST(SchemaSteps, AVersion1FileOpenedWithThePageCheckLaterIsUpgradedToo) {
    writeVersion1ItemFile("Old.trv", items);
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    // Only the page check may wait: the upgrade has to be finished when this returns, as the next
    // line reads its result.
    ASSERT_EQ(file.openCheckingPagesLater().code(), ErrorCode::None);
    EXPECT_EQ(file.file().upgradedFrom(), 1);
    EXPECT_EQ(titlesOf(file), items);
    file.close();
    EXPECT_EQ(storedVersionOf("Old.trv"), current);
}

TEST(SchemaSteps, AReadOnlyOpenReadsAVersion1FileAsItIs) {
    writeVersion1ItemFile("Old.trv", items);
    const QByteArray before = bytesOf("Old.trv");
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    ASSERT_EQ(file.open(OpenMode::ReadOnly | OpenMode::DenyNone).code(), ErrorCode::None);
    EXPECT_EQ(file.file().version(), 1);
    EXPECT_EQ(file.file().upgradedFrom(), 0);
    EXPECT_EQ(titlesOf(file), items);
    file.close();
    // Read after the close, so a write made on closing would show as well. Comparing every byte
    // also catches a change that leaves version and titles as they were.
    EXPECT_EQ(bytesOf("Old.trv"), before);
}

struct VersionChange {
    const char* name;
    bool fromVersion1; // else from a new file
    const char* sql;   // {current} and {newer}: the program's version and the one after it
};

void PrintTo(const VersionChange& c, std::ostream* os) {
    *os << c.name;
}

class VersionMismatch : public TrovellaTestWithParam<VersionChange> {};

// Each version holds exactly its own objects: one with more or fewer is not an item file,
// and a file of a later version than the program's is never touched.
TEST_P(VersionMismatch, IsRefusedAndLeftAsItWas) {
    const VersionChange& change = GetParam();
    // The new file holds no items, which is enough here: the refusal turns on the version and the
    // objects, not on the records.
    if (change.fromVersion1) {
        writeVersion1ItemFile("Sent.trv", items);
    } else {
        ItemRecord r;
        ItemFile file(r);
        file.setName("Sent.trv");
        EXPECT_TRUE(succeeded(createItemFile(file)));
    }
    // The numbers are filled in at run time, so the cases stay right as versions are added: with a
    // current version of 5, {newer} would become 6.
    runSql("Sent.trv", QString::fromLatin1(change.sql)
                           .replace("{current}", QString::number(current))
                           .replace("{newer}", QString::number(current + 1)));
    // Taken after the SQL, since the altered file is the one that must stay as it is. Three opens
    // are refused before the next comparison, two of them for writing.
    const QByteArray before = bytesOf("Sent.trv");
    expectNotAnItemFile("Sent.trv");
    EXPECT_EQ(bytesOf("Sent.trv"), before);
}

// In each case version and objects no longer agree, from one side or the other: a version 1 file
// calling itself current lacks objects, and a current one calling itself version 1 has too many.
// Version 0 is what SQLite reports for a database that never set one, so it must not pass for an
// old file to upgrade.
INSTANTIATE_TEST_SUITE_P(
    Changes, VersionMismatch,
    testing::Values(
        VersionChange{"Version1WithALaterTable", true,
                      "CREATE TABLE documents (id INTEGER PRIMARY KEY)"},
        VersionChange{"Version1CallingItselfCurrent", true, "PRAGMA user_version = {current}"},
        VersionChange{"CurrentWithoutTheDocuments", false,
                      "DROP TABLE documents; PRAGMA user_version = {current}"},
        VersionChange{"CurrentWithoutTheDocumentsIndex", false, "DROP INDEX documentsitemkey"},
        VersionChange{"CurrentCallingItselfVersion1", false, "PRAGMA user_version = 1"},
        VersionChange{"Newer", false, "PRAGMA user_version = {newer}"},
        VersionChange{"NewerWithATableOfItsOwn", false,
                      "CREATE TABLE later (id INTEGER); PRAGMA user_version = {newer}"},
        VersionChange{"VersionZero", false, "PRAGMA user_version = 0"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
