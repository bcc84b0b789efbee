/*
 * Checks that the highlighted row, the item in the form and the item that the Delete key removes
 * stay the same one. A parameterized test runs a short series of user steps, compares all three
 * and then deletes. The other tests pin down which row is shown after a delete, after a blank new
 * item and after the Home, End and Down keys.
 */
#include "mainwindowfixture.h"

#include "mainwin/browselist.h"
#include <QTest>

namespace {
// Declared ahead because Steps takes a reference to the fixture, while the fixture takes Steps as
// its parameter.
class TheHighlightedRow;

// A named series of user actions to run on a started window; the name becomes the end of the
// test's name.
struct Steps {
    const char* name;
    std::function<void(TheHighlightedRow&)> run;
};

void PrintTo(const Steps& s, std::ostream* os) {
    *os << s.name;
}

// The using declarations make these protected members public, since the lambdas in the Steps
// values are not members of the fixture.
class TheHighlightedRow : public MainWindowTest, public testing::WithParamInterface<Steps> {
public:
    using MainWindowTest::clickRow;
    using MainWindowTest::press;
    using MainWindowTest::typeInto;
};

TEST_P(TheHighlightedRow, IsTheShownItem) {
    startWith({{"Bed, queen", "", ""}, {"Bicycle", "", ""}, {"Board games", "", ""}});
    GetParam().run(*this);
    EXPECT_EQ(highlighted(), QStringList{fieldText(Feq::MOV_TITLE) + " ()"});
    // selectedRow counts from 1 and the list from 0. With no row selected, value gives an empty
    // string instead of reading out of range, and the comparison fails.
    EXPECT_EQ(rows().value(window->selectedRow() - 1), fieldText(Feq::MOV_TITLE) + " ()");
    // The Delete key takes the item the user sees.
    const QString shown = fieldText(Feq::MOV_TITLE) + " ()";
    // Counted after the steps have run, since some of them add an item.
    const qsizetype count = rows().size();
    // The key has to reach the list; after typing, the focus may still be in a field.
    window->list()->setFocus();
    QTest::keyClick(window->list(), Qt::Key_Delete);
    settle();
    EXPECT_FALSE(rows().contains(shown));
    EXPECT_EQ(rows().size(), count - 1);
}

INSTANTIATE_TEST_SUITE_P(After, TheHighlightedRow,
                         testing::Values(Steps{"EditThenClick",
                                               [](TheHighlightedRow& test) {
                                                   // The new title moves the item from the top of the
                                                   // list to its end, and the click comes while that
                                                   // edit is still unsaved. The row under a number may
                                                   // therefore change during the click.
                                                   test.typeInto(Feq::MOV_TITLE, "Zz bed");
                                                   test.clickRow(2);
                                               }},
                                         Steps{"DuplicateThenClick",
                                               [](TheHighlightedRow& test) {
                                                   test.press(Feq::DUPLICATE);
                                                   // The copy sorts before every other item, so keeping
                                                   // it shifts the rows down by one.
                                                   test.typeInto(Feq::MOV_TITLE, "Aa copy");
                                                   test.clickRow(3);
                                               }},
                                         Steps{"Save",
                                               [](TheHighlightedRow& test) {
                                                   // Bz bed sorts after Bicycle and Board games, so the
                                                   // saved item moves from the first row to the last.
                                                   test.typeInto(Feq::MOV_TITLE, "Bz bed");
                                                   test.press(Feq::SAVE);
                                               }},
                                         Steps{"Delete",
                                               [](TheHighlightedRow& test) {
                                                   test.clickRow(2);
                                                   test.press(Feq::DELETE);
                                                   // Brings the deleted item back, so the list has its
                                                   // three rows again.
                                                   test.press(Feq::UNDO);
                                               }},
                                         Steps{"UndoOfASave",
                                               [](TheHighlightedRow& test) {
                                                   test.typeInto(Feq::MOV_TITLE, "Zz bed");
                                                   test.press(Feq::SAVE);
                                                   // Takes back a change already saved, which moves the
                                                   // item from the end of the list to its old place.
                                                   test.press(Feq::UNDO);
                                               }}),
                         [](const testing::TestParamInfo<Steps>& paramInfo) {
                             return paramInfo.param.name;
                         });

TEST_F(MainWindowTest, AfterADeleteTheNeighbouringRowIsShown) {
    startWith({{"Apron", "", ""}, {"Bed", "", ""}, {"Chair", "", ""}, {"Desk", "", ""}});
    clickRow(2);
    press(Feq::DELETE);
    // Chair has moved up into the deleted row, so the number stays 2 while the item changes.
    EXPECT_EQ(window->selectedRow(), 2);
    EXPECT_EQ(highlighted(), QStringList{"Chair ()"});
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Chair");
    // A pending new item gives way to the row before it, the last.
    press(Feq::NEW);
    press(Feq::DELETE);
    EXPECT_EQ(highlighted(), QStringList{"Desk ()"});
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Desk");
}

TEST_F(MainWindowTest, ABlankNewItemSavedAwayLeavesTheWindowClean) {
    startWith({{"Apron", "", ""}, {"Bed", "", ""}});
    press(Feq::NEW);
    // The item has no title, so saving drops it, and the last row is shown in its place.
    press(Feq::SAVE);
    EXPECT_EQ(highlighted(), QStringList{"Bed ()"});
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Bed");
    EXPECT_FALSE(window->controlEnabled(Feq::SAVE));
    // A message here (such as a record not found) fails the test.
    clickRow(1);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Apron");
    // The header, Apron and Bed: the blank item left no record behind.
    EXPECT_EQ(recordsOf("Items.trv").size(), 3u);
}

TEST_F(MainWindowTest, HomeAndEndGoToTheFirstAndTheLastRow) {
    startWith({{"Apron", "", ""}, {"Bed", "", ""}, {"Chair", "", ""}, {"Desk", "", ""}});
    clickRow(2);
    // The order matters, as each key starts from the row the one before it reached: Down gives Bed
    // only because Home went to Apron.
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_End, "Desk"}, {Qt::Key_Home, "Apron"}, {Qt::Key_Down, "Bed"}};
    for (const auto& [key, title] : keys) {
        QTest::keyClick(window->list(), key);
        settle();
        EXPECT_EQ(fieldText(Feq::MOV_TITLE), title);
        EXPECT_EQ(highlighted(), QStringList{QString(title) + " ()"});
    }
}
} // namespace
