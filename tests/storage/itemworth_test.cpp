#include "fixture.h"
#include "olditemfile.h"
#include "succeeded.h"

#include "storage/backups.h"
#include "storage/itemfile.h"
#include "storage/itemworth.h"

namespace {
const QStringList items{"Lamp", "Sofa", "Piano"};

WorthRow sofaWorth() {
    WorthRow w{{80001, 0}};
    w.replacementCost = Amount::fromHundredths(129900);
    w.appraisedValue = Amount::fromHundredths(95000);
    w.appraisalDate = 81200;
    w.appraiser = QStringLiteral("Hollis & Sons, Ltd.");
    w.warrantyEnds = 82000;
    w.status = ItemStatus::Lent;
    w.statusDate = 81300;
    w.statusNote = QStringLiteral("to Mara, back by spring — «soon»");
    w.lastSeen = 81310;
    return w;
}

// The rows of the file, opened read-only.
std::vector<WorthRow> worthOf(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_EQ(file.open(OpenMode::ReadOnly | OpenMode::DenyNone).code(), ErrorCode::None)
        << errorTextWithReason().toStdString();
    std::vector<WorthRow> rows = WorthBook::of(file.file()).rows();
    file.close();
    return rows;
}

class WorthUpgrade : public TrovellaTestWithParam<int> {};

// A file of every earlier version keeps every item through its upgrade, and then keeps
// the new fields.
TEST_P(WorthUpgrade, KeepsEveryItemAndThenTheNewFields) {
    writeItemFileOfVersion("Old.trv", items, GetParam());
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    ASSERT_EQ(file.open().code(), ErrorCode::None) << errorTextWithReason().toStdString();
    EXPECT_EQ(file.file().upgradedFrom(), GetParam());
    EXPECT_EQ(titlesOf(file), items);
    EXPECT_TRUE(WorthBook::of(file.file()).rows().empty());
    ASSERT_TRUE(writeWorth(file.file(), sofaWorth())) << errorTextWithReason().toStdString();
    file.close();
    EXPECT_EQ(storedVersionOf("Old.trv"), itemFileDeclaration().currentVersion());
    EXPECT_EQ(worthOf("Old.trv"), std::vector<WorthRow>{sofaWorth()});
}

INSTANTIATE_TEST_SUITE_P(FromVersion, WorthUpgrade, testing::Values(1, 2, 3, 4));

// A read-only open of an older file reads it as it is: no rows, no failure.
TEST(ItemWorth, AnOlderFileReadAsItIsHasNone) {
    writeItemFileOfVersion("Old.trv", items, 4);
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    const Result opened = file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    ASSERT_EQ(opened.code(), ErrorCode::None);
    EXPECT_EQ(readWorth(file.file(), {80001, 0}), (WorthRow{{80001, 0}}));
    EXPECT_EQ(opened.code(), ErrorCode::None);
    EXPECT_FALSE(WorthBook::of(file.file()).anyGone());
}

// The row stays with the item's stamps through a copy and a backup; emptied, it goes.
TEST(ItemWorth, TravelWithTheFileAndGoWhenEmptied) {
    writeItemFileOfVersion("Home.trv", items, itemFileDeclaration().currentVersion());
    ItemRecord r;
    ItemFile file(r);
    file.setName("Home.trv");
    EXPECT_TRUE(succeeded(file.open()));
    WorthRow stolen{{80002, 0}};
    stolen.status = ItemStatus::Stolen;
    ASSERT_TRUE(writeWorth(file.file(), sofaWorth()));
    ASSERT_TRUE(writeWorth(file.file(), stolen));
    file.close();
    ASSERT_EQ(file.copyTo("Copy.trv").code(), ErrorCode::None);
    ASSERT_TRUE(backUpItemFile("Home.trv", 12));
    const std::vector<WorthRow> both{sofaWorth(), stolen};
    EXPECT_EQ(worthOf("Copy.trv"), both);
    EXPECT_EQ(worthOf(backupsOf("Home.trv").back().path), both);

    EXPECT_TRUE(succeeded(file.open()));
    const WorthBook book = WorthBook::of(file.file());
    EXPECT_TRUE(book.gone({80002, 0}));
    EXPECT_FALSE(book.gone({80001, 0}));
    EXPECT_FALSE(book.gone({80000, 0}));
    ASSERT_TRUE(writeWorth(file.file(), WorthRow{{80002, 0}}));
    file.close();
    EXPECT_EQ(worthOf("Home.trv"), std::vector<WorthRow>{sofaWorth()});
}

// Gone are the statuses of items out of the household's hands; lent and damaged ones
// are still the household's.
TEST(ItemWorth, GoneStatuses) {
    QStringList gone;
    for (int s = 0; s < ItemStatus::Count; ++s)
        if (isGone(s))
            gone << statusName(s);
    EXPECT_EQ(gone, (QStringList{"Sold", "Given away", "Thrown away", "Lost", "Stolen"}));
    EXPECT_EQ(statusName(9), "Status 9");
}
} // namespace
