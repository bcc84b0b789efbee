#include "fixture.h"
#include "olditemfile.h"
#include "succeeded.h"

#include "storage/backups.h"
#include "storage/itemfile.h"
#include "storage/itemnumbers.h"

namespace {
const QStringList items{"Lamp", "Sofa", "Piano"};

// Each live item's title and its number as shown, in physical order.
QStringList numbersOf(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(file.open(OpenMode::ReadOnly | OpenMode::DenyNone)));
    const auto [numbersRead, numbers] = readItemNumbers(file.file());
    EXPECT_TRUE(succeeded(numbersRead));
    QStringList shown;
    Result read = file.set();
    while (read && (read = file.next()))
        if (!r.title.isBlank() && r.deleted == 0)
            shown << r.title.trimmed() + " " + itemNumberText(numberIn(numbers, identityOf(r)));
    file.close();
    return shown;
}

class ItemNumbersUpgrade : public TrovellaTestWithParam<int> {};

// Every item of an older file is numbered at its upgrade, in the order they were created.
TEST_P(ItemNumbersUpgrade, NumberEveryItemOfAnOlderFile) {
    writeItemFileOfVersion("Old.trv", items, GetParam());
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    ASSERT_EQ(file.open().code(), ErrorCode::None) << errorTextWithReason().toStdString();
    EXPECT_EQ(file.file().upgradedFrom(), GetParam());
    file.close();
    EXPECT_EQ(numbersOf("Old.trv"), (QStringList{"Lamp TRV-1", "Sofa TRV-2", "Piano TRV-3"}));
}

INSTANTIATE_TEST_SUITE_P(FromVersion, ItemNumbersUpgrade, testing::Values(1, 2, 3));

// Saves an item as the window does: a new version under the same created stamps, the
// version before it marked deleted.
void saveNewVersion(ItemFile& file, const QString& title, const QString& newTitle) {
    ItemRecord& r = file.record;
    Result read = file.set();
    while (read && (read = file.next()))
        if (r.title.trimmed() == title && r.deleted == 0)
            break;
    ASSERT_EQ(read.code(), ErrorCode::None);
    EXPECT_TRUE(succeeded(file.putDeleted(1)));
    r.title = newTitle;
    r.deleted = 0;
    buildKeys(r);
    ASSERT_EQ(file.add().code(), ErrorCode::None);
}

// A number is given at an item's first save and stays with it through its versions, a
// copy of the file and its backups; a number once given is never given again.
TEST(ItemNumbers, StayWithTheItemAndAreNeverGivenAgain) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("Home.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    for (int i = 0; i < 2; ++i) {
        r.clear();
        r.title = i == 0 ? "Lamp" : "Chair";
        r.createdDate = 81000;
        r.createdTime = 100 + i;
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
    }
    // An untitled item has no number yet.
    r.clear();
    r.createdDate = 81001;
    EXPECT_TRUE(succeeded(file.add()));
    saveNewVersion(file, "Lamp", "Brass lamp");
    EXPECT_EQ(itemNumberOf(file.file(), ItemIdentity{81000, 100}).number, 1);
    // The highest number's item removed for good, the next item still takes a new one.
    Result read = file.set();
    while (read && (read = file.next())) {
        if (r.title.trimmed() == "Chair") {
            EXPECT_TRUE(succeeded(file.remove()));
        }
    }
    r.clear();
    r.title = "Piano";
    r.createdDate = 81002;
    buildKeys(r);
    EXPECT_TRUE(succeeded(file.add()));
    file.close();
    EXPECT_EQ(numbersOf("Home.trv"), (QStringList{"Brass lamp TRV-1", "Piano TRV-3"}));

    ASSERT_EQ(file.copyTo("Copy.trv").code(), ErrorCode::None);
    EXPECT_EQ(numbersOf("Copy.trv"), numbersOf("Home.trv"));
    ASSERT_TRUE(backUpItemFile("Home.trv", 12));
    EXPECT_EQ(numbersOf(backupsOf("Home.trv").back().path), numbersOf("Home.trv"));
}

// A new file given the numbers its items had keeps them, and numbers the others after.
TEST(ItemNumbers, AreGivenBackToANewFile) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("New.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    for (int i = 0; i < 3; ++i) {
        r.clear();
        r.title = items[i];
        r.createdDate = 81000 + i;
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
    }
    ASSERT_TRUE(restoreItemNumbers(file.file(), {{{81000, 0}, 7}, {{81002, 0}, 12}}))
        << errorTextWithReason().toStdString();
    file.close();
    EXPECT_EQ(numbersOf("New.trv"), (QStringList{"Lamp TRV-7", "Sofa TRV-13", "Piano TRV-12"}));
}
} // namespace
