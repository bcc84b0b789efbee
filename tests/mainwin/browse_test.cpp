/*
 * Checks how items are browsed by list row, category tab, letter button and sort box. Each test
 * starts the window on a few items, acts on it and compares the rows, tabs or fields that result.
 * Rows read "title (room)" in item order and "room (title)" in room order, and they count from 1,
 * while tabs count from 0 with ALL first. A save sorts the list anew, so an item may stand in
 * another row afterwards.
 */
#include "mainwindowfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTabBar>

namespace {
TEST_F(MainWindowTest, ItemOrderAndRoomOrder) {
    startWith({{"Lamp", "", "Attic"}, {"Chair", "", ""}});
    EXPECT_EQ(rows(), (QStringList{"Chair ()", "Lamp (Attic)"}));
    qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->click();
    settle();
    // The chair has no room, so its row is blank and sorts before Attic. It is still the item
    // shown in the fields.
    EXPECT_EQ(rows(), (QStringList{"", "Attic (Lamp)"}));
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Chair");
}

TEST_F(MainWindowTest, ANewCategoryGetsItsTabAtItsSortedPlace) {
    startWith({{"Toaster", "Kitchen", ""}, {"Atlas", "Books", ""}});
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Books", "Kitchen"}));
    press(Feq::NEW);
    typeInto(Feq::MOV_TITLE, "Rake");
    typeInto(Feq::MOV_CATEGORY, "Garden");
    press(Feq::SAVE);
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Books", "Garden", "Kitchen"}));
    EXPECT_EQ(rows(), (QStringList{"Atlas ()", "Rake ()", "Toaster ()"}));
}

TEST_F(MainWindowTest, CategoryTabsShowTheirItemsOnly) {
    startWith({{"Toaster", "Kitchen", ""}, {"Atlas", "Books", ""}, {"Kettle", "Kitchen", ""}});
    // The tabs are ALL, Books and Kitchen, so index 2 is Kitchen.
    clickTab(2);
    EXPECT_EQ(rows(), (QStringList{"Kettle ()", "Toaster ()"}));
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Kettle");
    clickTab(0);
    EXPECT_EQ(rows().size(), 3);
}

// The letter counts from 1 for A to 26 for Z, and the row is the one expected to be selected.
struct Jump {
    int letter;
    int row;
};

void PrintTo(const Jump& j, std::ostream* os) {
    *os << "letter " << j.letter;
}

class LetterJump : public MainWindowTest, public testing::WithParamInterface<Jump> {};

TEST_P(LetterJump, SelectsTheFirstRowFromTheLetterOn) {
    startWith({{"Apron", "", ""}, {"Kite", "", ""}, {"Piano", "", ""}});
    qobject_cast<QAbstractButton*>(window->control(Feq::A + GetParam().letter - 1))->click();
    settle();
    EXPECT_EQ(window->selectedRow(), GetParam().row);
    EXPECT_EQ(rows().size(), 3);
}

// K (11) finds Kite in row 2. M (13) has no item, so the next one, Piano in row 3, is taken. Z
// (26) has nothing at or after it and stops at the last row.
INSTANTIATE_TEST_SUITE_P(Letters, LetterJump,
                         testing::Values(Jump{1, 1}, Jump{11, 2}, Jump{13, 3}, Jump{26, 3}));

TEST_F(MainWindowTest, EveryLetterButtonHoldsItsWholeLetter) {
    start();
    for (int n = Feq::A; n <= Feq::Z; ++n) {
        const QWidget* b = window->control(n);
        // A size hint larger than the button would mean that its letter is cut off.
        EXPECT_LE(b->sizeHint().width(), b->width()) << qPrintable(b->accessibleName());
        EXPECT_LE(b->sizeHint().height(), b->height()) << qPrintable(b->accessibleName());
    }
}

TEST_F(MainWindowTest, ARowChangeSavesTheEditsAndKeepsTheClickedRow) {
    startWith({{"Apron", "", ""}, {"Kite", "", ""}, {"Piano", "", ""}});
    typeInto(Feq::MOV_TITLE, "Zither");
    // Kite is clicked in row 2, but the save that comes first moves the renamed Apron to the end.
    // Kite is then in row 1 and must be the one selected.
    clickRow(2);
    EXPECT_EQ(rows(), (QStringList{"Kite ()", "Piano ()", "Zither ()"}));
    EXPECT_EQ(window->selectedRow(), 1);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Kite");
}

TEST_F(MainWindowTest, ATabWhoseItemsAllMovedAwayIsRemovedWhenClicked) {
    startWith({{"Atlas", "Books", ""}, {"Toaster", "Kitchen", ""}});
    typeInto(Feq::MOV_CATEGORY, "Kitchen");
    press(Feq::SAVE);
    // The save alone leaves the emptied Books tab in place. The click on it removes it and falls
    // back to ALL.
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Books", "Kitchen"}));
    clickTab(1);
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Kitchen"}));
    EXPECT_EQ(window->sheet()->currentIndex(), 0);
    EXPECT_EQ(rows(), (QStringList{"Atlas ()", "Toaster ()"}));
}

TEST_F(MainWindowTest, AnEmptyFileIgnoresRowsAndTabs) {
    start();
    clickRow(1);
    clickTab(0);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(window->totalItems(), 0);
}
} // namespace
