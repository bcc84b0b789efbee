/*
 * Checks what becomes of an item whose fields were typed into when the user goes elsewhere. One
 * test runs through nine ways of leaving and expects the typed title in the file after each. The
 * others cover an entry that must hold the user back, an edited item that is deleted, and found
 * items that take no typing. Results are read back from the item file through liveTitles(), so
 * they show what was written and not just what the window displays.
 */
#include "mainwindowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>

namespace {
// Sorted, so the comparison does not depend on the physical order of the records. recordsOf()
// returns the header record too, and the two conditions have to keep it out, as the expected lists
// have no place for it.
QStringList liveTitles(const QString& name) {
    QStringList out;
    for (const ItemRecord& r : recordsOf(name))
        if (r.deleted == 0 && !r.title.isBlank())
            out << r.title.trimmed();
    out.sort();
    return out;
}

// The name becomes the test's suffix, so it must be unique and made of letters and digits.
struct WayOut {
    const char* name;
    std::function<void(Orvanta&)> leave;
};

// GoogleTest finds this by argument lookup and prints the name in its messages instead of the
// bytes of the struct.
void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

class LeavingAnEditedItem : public MainWindowTest, public testing::WithParamInterface<WayOut> {};

TEST_P(LeavingAnEditedItem, SavesItAsARowChangeDoes) {
    startWith({{"Atlas", "Books", ""}, {"Kite", "Toys", ""}});
    typeInto(Feq::MOV_TITLE, "Globe");
    GetParam().leave(*window);
    // Serves what the way out has posted before the file is read.
    settle();
    // Fails if a scripted window did not come up, which would mean the command never got as far as
    // its file dialog.
    EXPECT_TRUE(script().allAnswered());
    EXPECT_EQ(liveTitles("Items.trv"), (QStringList{"Globe", "Kite"}));
}

// The lambdas below have no fixture at hand, so they cannot use press(). This one neither settles
// nor checks that the button is enabled, and click() on a disabled button does nothing.
void click(Orvanta& w, int control) {
    qobject_cast<QAbstractButton*>(w.control(control))->click();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingAnEditedItem,
    testing::Values(WayOut{"Tab", [](Orvanta& w) { w.sheet()->setCurrentIndex(2); }},
                    WayOut{"Letter", [](Orvanta& w) { click(w, Feq::A + 10); }},
                    WayOut{"SortByRoom", [](Orvanta& w) { click(w, Feq::LISTBYSTARS); }},
                    WayOut{"Open",
                           [](Orvanta& w) {
                               // Scripted before trigger(), because the command can ask for its
                               // file before trigger() returns.
                               script().expectFile("Open a Different Trovella File", "");
                               w.menuItem(Feq::FILEOPEN)->trigger();
                           }},
                    WayOut{"NewFile",
                           [](Orvanta& w) {
                               script().expectFile("Create a New Trovella File", "");
                               w.menuItem(Feq::FILENEW)->trigger();
                           }},
                    WayOut{"SaveAs",
                           [](Orvanta& w) {
                               script().expectFile("Save Trovella File As ...", "");
                               w.menuItem(Feq::FILESAVEAS)->trigger();
                           }},
                    WayOut{"ToCsv",
                           [](Orvanta& w) {
                               script().expectFile("Select File to Convert to .CSV", "");
                               w.menuItem(Feq::CONVERTTOCSV)->trigger();
                           }},
                    WayOut{"Exit",
                           [](Orvanta& w) {
                               // The window has to be hidden by the time trigger() returns, as
                               // this is checked before the test settles.
                               w.menuItem(Feq::FILEEXIT)->trigger();
                               EXPECT_FALSE(w.isVisible());
                           }},
                    WayOut{"CloseBox", [](Orvanta& w) { EXPECT_TRUE(w.close()); }}),
    [](const testing::TestParamInfo<WayOut>& paramInfo) { return paramInfo.param.name; });

TEST_F(MainWindowTest, AnItemWithAnImpossibleDateIsNotLeftAndKeepsItsText) {
    startWith({{"Atlas", "Books", ""}, {"Kite", "Toys", ""}});
    typeInto(Feq::MOV_TITLE, "Globe");
    // February has no 30th day. The title is changed as well, to show that one bad field holds
    // back the whole item.
    typeInto(Feq::MOV_LENDDATE, "2/30/2021");
    // One message is scripted for each of the three attempts to leave: tab, row and close. Each
    // attempt must bring up its own.
    script().expectMessage("Not a Date");
    clickTab(2);
    EXPECT_EQ(window->sheet()->currentIndex(), 0);
    script().expectMessage("Not a Date");
    clickRow(2);
    // Rows count from 1 here and tabs from 0, so row 1 and tab 0 both mean that nothing moved.
    EXPECT_EQ(window->selectedRow(), 1);
    script().expectMessage("Not a Date");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(script().allAnswered());
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Globe");
    EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), "2/30/2021");
    EXPECT_EQ(liveTitles("Items.trv"), (QStringList{"Atlas", "Kite"}));
    // Put right, the date goes with the row change.
    typeInto(Feq::MOV_LENDDATE, "2/3/2021");
    // The same click that was refused above now goes through and takes the title typed earlier
    // with it.
    clickRow(2);
    EXPECT_EQ(liveTitles("Items.trv"), (QStringList{"Globe", "Kite"}));
}

TEST_F(MainWindowTest, TheLastItemDeletedWhileEditedStaysDeletedOnExit) {
    startWith({{"Atlas", "Books", ""}});
    typeInto(Feq::MOV_TITLE, "Globe");
    // The typed title is still unsaved at this point. Closing must not write it back as a live
    // record, so the list has to come out empty.
    press(Feq::DELETE);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(liveTitles("Items.trv").isEmpty());
}

TEST_F(MainWindowTest, FoundItemsAreShownReadOnly) {
    startWith({{"Atlas", "Books", ""}, {"Kite", "Toys", ""}});
    script().expectWindow("Find Matching Entries", [](QDialog& d) {
        // Fills in the search text and returns 1, the value of QDialog::Accepted.
        d.findChild<QLineEdit*>("FINDSTRING")->setText("Kite");
        return 1;
    });
    press(Feq::FIND);
    // An ASSERT, since the checks below mean nothing unless the tab with the found items is there.
    ASSERT_EQ(tabs().size(), 4);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Kite");
    for (int n : {int(Feq::MOV_TITLE), int(Feq::MOV_CATEGORY), int(Feq::MOV_VALUE)})
        EXPECT_TRUE(edit(n)->isReadOnly()) << n;
    // Nor is an item added there, into fields that take no typing.
    for (int n : {int(Feq::NEW), int(Feq::DUPLICATE), int(Feq::ZEPHNEW), int(Feq::ZEPHDUPLICATE)})
        EXPECT_FALSE(window->controlEnabled(n)) << n;
    // Keys sent to a read-only field leave its text alone, so "Kite" must still stand there.
    typeInto(Feq::MOV_TITLE, "Kites");
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Kite");
    // Going back to the first tab must lift the lock, or the user could no longer edit.
    clickTab(0);
    EXPECT_FALSE(edit(Feq::MOV_TITLE)->isReadOnly());
    EXPECT_TRUE(window->controlEnabled(Feq::NEW));
    EXPECT_EQ(liveTitles("Items.trv"), (QStringList{"Atlas", "Kite"}));
}
} // namespace
