/*
 * Checks that household details can be kept in a new item file and in an older one once it is
 * upgraded, while an older file opened read-only offers none and accepts none. Older files are
 * made on the spot, then opened, written, closed and reopened, so that the details and the items
 * are both read back from disk.
 */
#include "fixture.h"
#include "olditemfile.h"

#include "storage/household.h"
#include "storage/itemfile.h"

#include <QFile>
#include <sqlite3.h>

namespace {
// Not in alphabetical order, so comparing titles also shows that the order of the records is kept.
const QStringList items{"Lamp", "Sofa", "Piano"};
const Household details{"Ingrid Berg", "12 Harbour Road\nOldtown", "Northern Mutual", "HP-0042-77",
                        "555-0199"};

// An item file of the given earlier version holding the items.
void writeItemFileOfVersion(const QString& name, int version) {
    writeVersion1ItemFile(name, items);
    if (version == 1)
        return;
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    file.open(); // upgraded to the current version, then taken back to the one asked for
    file.close();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(name).constData(), &db);
    // Dropping this one table gives the layout of the version just before household details. An
    // earlier version than that would need more taken away, so 2 is the one value besides 1 that
    // the tests pass.
    ASSERT_EQ(sqlite3_exec(db,
                           QString("DROP TABLE household; PRAGMA user_version = %1")
                               .arg(version)
                               .toUtf8()
                               .constData(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

class HouseholdUpgrade : public TrovellaTestWithParam<int> {};
} // namespace

TEST_P(HouseholdUpgrade, AnOlderFileKeepsItsItemsAndThenKeepsTheHouseholdDetails) {
    writeItemFileOfVersion("Old.trv", GetParam());
    // Makes sure the helper really produced the old version; otherwise the upgrade would go
    // untested.
    ASSERT_EQ(storedVersionOf("Old.trv"), GetParam());
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    file.open();
    ASSERT_EQ(errorCode(), ErrorCode::None);
    EXPECT_EQ(file.file().upgradedFrom(), GetParam());
    EXPECT_EQ(titlesOf(file), items);
    EXPECT_TRUE(readHousehold(file.file()).isEmpty());
    ASSERT_TRUE(writeHousehold(file.file(), details));
    file.close();
    // The upgrade is stored in the file, not just applied while it is open.
    EXPECT_EQ(storedVersionOf("Old.trv"), itemFileDeclaration().currentVersion());

    file.open();
    ASSERT_EQ(errorCode(), ErrorCode::None);
    EXPECT_EQ(readHousehold(file.file()), details);
    EXPECT_EQ(titlesOf(file), items);
}

// 1 is written directly, 2 by taking a current file back.
INSTANTIATE_TEST_SUITE_P(FromVersion, HouseholdUpgrade, testing::Values(1, 2));

TEST(Household, AVersion1FileReadAsItIsHasNoDetailsAndTakesNone) {
    writeVersion1ItemFile("Old.trv", items);
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    ASSERT_EQ(errorCode(), ErrorCode::None);
    EXPECT_TRUE(readHousehold(file.file()).isEmpty());
    // Reading absent details is no error, whereas writing them must fail and set one, since a
    // read-only open does not upgrade.
    EXPECT_EQ(errorCode(), ErrorCode::None);
    EXPECT_FALSE(writeHousehold(file.file(), details));
    EXPECT_NE(errorCode(), ErrorCode::None);
    file.close();
    EXPECT_EQ(storedVersionOf("Old.trv"), 1);
}

TEST(Household, SavingAgainReplacesTheDetailsWhole) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("New.trv");
    createItemFile(file);
    file.open();
    ASSERT_TRUE(writeHousehold(file.file(), details));
    ASSERT_TRUE(writeHousehold(file.file(), {.owner = "Ben Berg"}));
    // The second write gives the owner alone, so the address and the other fields of the first
    // must be gone rather than merged.
    EXPECT_EQ(readHousehold(file.file()), Household{.owner = "Ben Berg"});
}
