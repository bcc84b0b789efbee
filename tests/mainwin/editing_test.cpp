#include "mainwindowfixture.h"

#include "platform/stdtime.h"

#include <QAbstractButton>
#include <QDialog>

namespace {
std::vector<ItemRecord> liveRecords(const QString& name) {
    std::vector<ItemRecord> out;
    for (const ItemRecord& r : recordsOf(name))
        if (r.DELETED == 0 && !r.TITLE.isBlank())
            out.push_back(r);
    return out;
}

TEST_F(MainWindowTest, NewOnACategoryTabBelongsToItAndItsFirstSaveLeavesAVersion) {
    startWith({{"Atlas", "Books", ""}});
    clickTab(1);
    press(Feq::NEW);
    EXPECT_EQ(fieldText(Feq::MOV_CATEGORY), "Books");
    EXPECT_FALSE(window->controlEnabled(Feq::NEW));
    typeInto(Feq::MOV_TITLE, "Shelf");
    press(Feq::SAVE);
    EXPECT_EQ(rows(), (QStringList{"Atlas ()", "Shelf ()"}));
    EXPECT_EQ(window->selectedRow(), 2);
    const auto records = recordsOf("Items.trv");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].DELETED, 1);
    EXPECT_TRUE(records[2].TITLE.isBlank());
    EXPECT_EQ(records[3].TITLE.trimmed(), "Shelf");
    EXPECT_EQ(records[3].CATEGORY.trimmed(), "Books");
    EXPECT_EQ(records[3].DELETED, 0);
    EXPECT_TRUE(window->controlEnabled(Feq::NEW));
}

TEST_F(MainWindowTest, SaveOfANewItemWithoutTitleRemovesItAndKeepsTheUndoEntry) {
    startWith({{"Atlas", "Books", ""}});
    press(Feq::NEW);
    press(Feq::SAVE);
    EXPECT_EQ(rows(), QStringList{"Atlas ()"});
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
    EXPECT_EQ(window->UNDOQUEUE.records(), 1);
    EXPECT_TRUE(window->controlEnabled(Feq::UNDO));
}

TEST_F(MainWindowTest, SaveTwiceThenUndoTwiceBringsTheItemBack) {
    startWith({{"Atlas", "Books", "Study"}});
    typeInto(Feq::MOV_TITLE, "Atlas of the world");
    press(Feq::SAVE);
    typeInto(Feq::MOV_ARTIST, "Den");
    press(Feq::SAVE);
    EXPECT_EQ(rows(), QStringList{"Atlas of the world (Den)"});
    EXPECT_EQ(recordsOf("Items.trv").size(), 4u);
    press(Feq::UNDO);
    EXPECT_EQ(rows(), QStringList{"Atlas of the world (Study)"});
    press(Feq::UNDO);
    EXPECT_EQ(rows(), QStringList{"Atlas (Study)"});
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Atlas");
    EXPECT_FALSE(window->controlEnabled(Feq::UNDO));
    const auto live = liveRecords("Items.trv");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].TITLE.trimmed(), "Atlas");
    EXPECT_EQ(recordsOf("Items.trv").size(), 4u);
}

TEST_F(MainWindowTest, UndoOfADeleteBringsTheItemBackAtItsPosition) {
    startWith({{"Atlas", "", ""}, {"Kite", "", ""}});
    clickRow(2);
    const std::int64_t position = window->CURRENTPOINTER;
    press(Feq::DELETE);
    EXPECT_EQ(rows(), QStringList{"Atlas ()"});
    press(Feq::UNDO);
    EXPECT_EQ(rows(), (QStringList{"Atlas ()", "Kite ()"}));
    EXPECT_EQ(window->selectedRow(), 2);
    EXPECT_EQ(window->CURRENTPOINTER, position);
}

TEST_F(MainWindowTest, UndoOfASaveIntoANewCategoryReturnsTheItem) {
    startWith({{"Atlas", "Books", ""}, {"Kettle", "Kitchen", ""}});
    typeInto(Feq::MOV_CATEGORY, "Maps");
    press(Feq::SAVE);
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Books", "Kitchen", "Maps"}));
    press(Feq::UNDO);
    EXPECT_EQ(fieldText(Feq::MOV_CATEGORY), "Books");
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Books", "Kitchen", "Maps"}));
    clickTab(3);
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Books", "Kitchen"}));
}

TEST_F(MainWindowTest, UndoOfAFirstSaveThenOfTheNewKeepsTheItemLive) {
    startWith({{"Atlas", "Books", ""}});
    clickTab(1);
    press(Feq::NEW);
    typeInto(Feq::MOV_TITLE, "Shelf");
    press(Feq::SAVE);
    press(Feq::UNDO);
    press(Feq::UNDO);
    const auto live = recordsOf("Items.trv");
    // The pending record, blank but for its category, is live again and stays.
    ASSERT_EQ(live.size(), 4u);
    EXPECT_EQ(live[2].DELETED, 0);
    EXPECT_EQ(live[2].CATEGORY.trimmed(), "Books");
    EXPECT_EQ(live[3].DELETED, 1);
}

TEST_F(MainWindowTest, AnItemSavedThreeTimesLeavesThreeRecordsUntilTheNextLoad) {
    startWith({{"Atlas", "", ""}});
    for (const char* title : {"Atlas 1", "Atlas 2", "Atlas 3"}) {
        typeInto(Feq::MOV_TITLE, title);
        press(Feq::SAVE);
    }
    EXPECT_EQ(recordsOf("Items.trv").size(), 5u);
    window.reset();
    ZEPHIRA.close();
    start();
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
    EXPECT_EQ(rows(), QStringList{"Atlas 3 ()"});
}

TEST_F(MainWindowTest, EnteringAFieldOfAnEmptyFileAsksToPressAddFirst) {
    start();
    script().expectWindow("How to Add Item Entries", [](QDialog&) { return 1; });
    typeInto(Feq::MOV_TITLE, "");
    EXPECT_FALSE(window->controlEnabled(Feq::SAVE));
}

TEST_F(MainWindowTest, DuplicateCopiesTheShownFieldsWithFreshStamps) {
    startWith({{"Atlas", "Books", "Study"}});
    press(Feq::DUPLICATE);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Atlas");
    EXPECT_TRUE(window->controlEnabled(Feq::ZEPHNEW));
    EXPECT_FALSE(window->controlEnabled(Feq::NEW));
    press(Feq::SAVE);
    EXPECT_EQ(rows(), (QStringList{"Atlas (Study)", "Atlas (Study)"}));
}

TEST_F(MainWindowTest, UndoNeverActsOnRecordsAReloadRemoved) {
    startWith({{"Atlas", "", ""}});
    typeInto(Feq::MOV_TITLE, "Atlas 2");
    press(Feq::SAVE);
    window->OPENZEPHIRA();
    settle();
    press(Feq::UNDO);
    // The previous version is gone: the save can no longer be undone, and the item stays.
    EXPECT_EQ(rows(), QStringList{"Atlas 2 ()"});
    EXPECT_EQ(liveRecords("Items.trv").size(), 1u);
    EXPECT_FALSE(window->controlEnabled(Feq::UNDO));
}

TEST_F(MainWindowTest, AReloadWhileANewItemIsPendingLeavesOtherRecordsAlone) {
    startWith({{"Atlas", "", ""}, {"Kite", "", ""}});
    press(Feq::NEW);
    window->OPENZEPHIRA();
    settle();
    press(Feq::NEW);
    press(Feq::DELETE);
    press(Feq::UNDO);
    press(Feq::UNDO);
    EXPECT_EQ(liveRecords("Items.trv").size(), 2u);
    EXPECT_EQ(rows(), (QStringList{"Atlas ()", "Kite ()"}));
}

TEST_F(MainWindowTest, MoneyAndDateFieldsShowAndStoreExactValues) {
    startWith({{"Atlas", "", ""}});
    typeInto(Feq::MOV_VALUE, "1234.5");
    typeInto(Feq::MOV_LENDDATE, "02/29/2024");
    typeInto(Feq::MOV_BUYPRICE, "12a");
    press(Feq::SAVE);
    EXPECT_EQ(fieldText(Feq::MOV_VALUE), "$1,234.50");
    EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), "02/29/2024");
    EXPECT_EQ(fieldText(Feq::MOV_BUYPRICE), "$12.00");
    const auto live = liveRecords("Items.trv");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].VALUE.hundredths(), 123450);
    EXPECT_EQ(live[0].LENDDATE.trimmed().toLong(), StdTime::dayNumber(QDate(2024, 2, 29)));
}

TEST_F(MainWindowTest, AnImpossibleDateIsRefusedNotStoredAsAnotherDay) {
    startWith({{"Atlas", "", ""}});
    typeInto(Feq::MOV_LENDDATE, "02/30/2023");
    press(Feq::SAVE);
    EXPECT_TRUE(liveRecords("Items.trv")[0].LENDDATE.isBlank());
    EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), "");
}
} // namespace
