/*
 * Checks that the household details are kept in the item file beside the items. Files of versions
 * 1 and 2 are upgraded when opened for writing and must keep their items, after which details can
 * be stored and read back. Opened read only, a version 1 file stays as it is and refuses them.
 */
#include "fixture.h"
#include "olditemfile.h"
#include "succeeded.h"

#include "storage/household.h"
#include "storage/itemfile.h"

namespace {
const QStringList items{"Lamp", "Sofa", "Piano"};
const Household details{"Ingrid Berg", "12 Harbour Road\nOldtown", "Northern Mutual", "HP-0042-77",
                        "555-0199"};

// The parameter is the version the file is written in.
class HouseholdUpgrade : public TrovellaTestWithParam<int> {};
} // namespace

TEST_P(HouseholdUpgrade, AnOlderFileKeepsItsItemsAndThenKeepsTheHouseholdDetails) {
    writeItemFileOfVersion("Old.trv", items, GetParam());
    // Makes sure the test starts from an old file; otherwise there would be no upgrade to check.
    ASSERT_EQ(storedVersionOf("Old.trv"), GetParam());
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    ASSERT_EQ(file.open().code(), ErrorCode::None);
    EXPECT_EQ(file.file().upgradedFrom(), GetParam());
    EXPECT_EQ(titlesOf(file), items);
    // An upgraded file has no details yet, which reads as an empty household and not as an error.
    EXPECT_TRUE(readHousehold(file.file()).household.isEmpty());
    ASSERT_TRUE(succeeded(writeHousehold(file.file(), details)));
    file.close();
    EXPECT_EQ(storedVersionOf("Old.trv"), itemFileDeclaration().currentVersion());

    ASSERT_EQ(file.open().code(), ErrorCode::None);
    EXPECT_EQ(readHousehold(file.file()).household, details);
    EXPECT_EQ(titlesOf(file), items);
}

INSTANTIATE_TEST_SUITE_P(FromVersion, HouseholdUpgrade, testing::Values(1, 2));

TEST(Household, AVersion1FileReadAsItIsHasNoDetailsAndTakesNone) {
    writeVersion1ItemFile("Old.trv", items);
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    const Result opened = file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    ASSERT_EQ(opened.code(), ErrorCode::None);
    const auto [read, household] = readHousehold(file.file());
    // Reading succeeds with nothing found, while writing fails with a result that names the file.
    EXPECT_TRUE(succeeded(read));
    EXPECT_TRUE(household.isEmpty());
    const Result written = writeHousehold(file.file(), details);
    EXPECT_NE(written.code(), ErrorCode::None);
    EXPECT_EQ(written.file(), QStringLiteral("Old.trv"));
    file.close();
    EXPECT_EQ(storedVersionOf("Old.trv"), 1);
}

TEST(Household, SavingAgainReplacesTheDetailsWhole) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("New.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    ASSERT_TRUE(succeeded(writeHousehold(file.file(), details)));
    // Only the owner is given, so the other fields are empty and must overwrite the earlier ones.
    ASSERT_TRUE(succeeded(writeHousehold(file.file(), {.owner = "Ben Berg"})));
    EXPECT_EQ(readHousehold(file.file()).household, Household{.owner = "Ben Berg"});
}
