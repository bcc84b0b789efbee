/*
 * Edits items through the main window's fields and buttons, then compares what the window shows
 * with the records read back from the item file. A save writes the item as a further record and
 * marks the former one deleted, so a test can follow the work by counting records. Undo turns
 * these marks round, and the next opening of the file clears the old versions away. The expected
 * counts include one record besides the items given to startWith, so a file with one item starts
 * at two. Rows in the list are counted from 1, while records and tabs are counted from 0.
 */
#include "mainwindowfixture.h"

#include "mainwin/browselist.h"
#include "platform/stdtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>

namespace {
// Leaves out deleted records and those with a blank title, such as a new item not yet named, and
// keeps the order of the file. A saved item therefore comes after those that were not touched.
std::vector<ItemRecord> liveRecords(const QString& name) {
    std::vector<ItemRecord> out;
    for (const ItemRecord& r : recordsOf(name))
        if (r.deleted == 0 && !r.title.isBlank())
            out.push_back(r);
    return out;
}

// The count goes from two records to three with New and to four with Save. The pending blank
// record, at index 2, is kept as the deleted earlier version of Shelf.
TEST_F(MainWindowTest, NewOnACategoryTabBelongsToItAndItsFirstSaveLeavesAVersion) {
    startWith({{"Atlas", "Books", ""}});
    // Tab 0 is ALL, so tab 1 is Books, the category that the new item must take over.
    clickTab(1);
    press(Feq::NEW);
    EXPECT_EQ(fieldText(Feq::MOV_CATEGORY), "Books");
    EXPECT_FALSE(window->controlEnabled(Feq::NEW));
    typeInto(Feq::MOV_TITLE, "Shelf");
    press(Feq::SAVE);
    EXPECT_EQ(rows(), (QStringList{"Atlas ()", "Shelf ()"}));
    EXPECT_EQ(window->selectedRow(), 2);
    const auto records = recordsOf("Items.trv");
    // Asserted rather than expected, since the lines below index into the records and would read
    // past the end of a shorter list.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].deleted, 1);
    EXPECT_TRUE(records[2].title.isBlank());
    EXPECT_EQ(records[3].title.trimmed(), "Shelf");
    EXPECT_EQ(records[3].category.trimmed(), "Books");
    EXPECT_EQ(records[3].deleted, 0);
    EXPECT_TRUE(window->controlEnabled(Feq::NEW));
}

TEST_F(MainWindowTest, SaveOfANewItemWithoutTitleRemovesItAndKeepsTheUndoEntry) {
    startWith({{"Atlas", "Books", ""}});
    press(Feq::NEW);
    press(Feq::SAVE);
    EXPECT_EQ(rows(), QStringList{"Atlas ()"});
    // The pending record is removed from the file altogether and not just marked, so the count is
    // back at two.
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
    // The entry made by New stays although its record is gone, so Undo is still enabled.
    EXPECT_EQ(window->editor().undoEntries(), 1);
    EXPECT_TRUE(window->controlEnabled(Feq::UNDO));
}

TEST_F(MainWindowTest, SaveTwiceThenUndoTwiceBringsTheItemBack) {
    startWith({{"Atlas", "Books", "Study"}});
    typeInto(Feq::MOV_TITLE, "Atlas of the world");
    press(Feq::SAVE);
    typeInto(Feq::MOV_ARTIST, "Den");
    press(Feq::SAVE);
    // The brackets in a row show the MOV_ARTIST field, which startWith filled with "Study".
    EXPECT_EQ(rows(), QStringList{"Atlas of the world (Den)"});
    // Two records at the start and one more for each of the two saves make four.
    EXPECT_EQ(recordsOf("Items.trv").size(), 4u);
    press(Feq::UNDO);
    EXPECT_EQ(rows(), QStringList{"Atlas of the world (Study)"});
    press(Feq::UNDO);
    EXPECT_EQ(rows(), QStringList{"Atlas (Study)"});
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Atlas");
    EXPECT_FALSE(window->controlEnabled(Feq::UNDO));
    const auto live = liveRecords("Items.trv");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].title.trimmed(), "Atlas");
    // Undo changes which version is live and removes nothing, so the four records remain while
    // just one of them is live.
    EXPECT_EQ(recordsOf("Items.trv").size(), 4u);
}

TEST_F(MainWindowTest, TheSavedItemIsSelectedWhereItsTitleSortsIt) {
    struct Case {
        int clicked;
        const char* title;
        int selected;
    };
    // Bowl sorts between Atlas and Kite and lands in row 2. Atlas renamed to Yacht leaves Kite and
    // Lamp before it and lands in row 3. Lamp keeps its title and its row.
    for (const Case& c : {Case{3, "Lamp", 3}, Case{3, "Bowl", 2}, Case{1, "Yacht", 3}}) {
        startWith({{"Atlas", "", ""}, {"Kite", "", ""}, {"Lamp", "", ""}, {"Zebra", "", ""}});
        clickRow(c.clicked);
        typeInto(Feq::MOV_TITLE, c.title);
        // Changed in each case, so that the Lamp case has something to save too, and so that the
        // row text sets the saved item apart from its neighbours.
        typeInto(Feq::MOV_ARTIST, "Den");
        press(Feq::SAVE);
        EXPECT_EQ(window->selectedRow(), c.selected) << c.title;
        EXPECT_EQ(highlighted(), QStringList{QString(c.title) + " (Den)"}) << c.title;
        EXPECT_EQ(rows().size(), 4) << c.title;
        EXPECT_EQ(fieldText(Feq::MOV_TITLE), c.title);
    }
}

// Each case starts from the same five items, changes one field of one row and gives the whole list
// expected afterwards, together with the row then selected.
TEST_F(MainWindowTest, ASavedItemKeepsItsRowOrMovesWhereItSortsAndStaysShown) {
    struct Case {
        int clicked;
        int control;
        const char* text;
        QStringList rows;
        int selected;
    };
    const QStringList before{"Atlas ()", "Chair ()", "Chair ()", "Desk ()", "Zebra ()"};
    const QStringList drum{"Atlas ()", "Chair ()", "Chair ()", "Drum ()", "Zebra ()"};
    const QStringList easel{"Chair ()", "Chair ()", "Desk ()", "Easel ()", "Zebra ()"};
    const QStringList bowl{"Atlas ()", "Bowl ()", "Chair ()", "Chair ()", "Desk ()"};
    // Zebra in row 5 renamed to Chair goes behind the two others of that title, to row 4, and
    // pushes Desk to row 5. In the same way, saving the Chair in row 2 without a new title moves
    // it to row 3.
    const QStringList chairs{"Atlas ()", "Chair ()", "Chair ()", "Chair ()", "Desk ()"};
    // Of items of the same title, the saved one goes after the others and stays shown.
    const Case cases[] = {
        {1, Feq::MOV_CONDITION, "Mended", before, 1}, {4, Feq::MOV_TITLE, "Drum", drum, 4},
        {3, Feq::MOV_CONDITION, "Mended", before, 3}, {2, Feq::MOV_CONDITION, "Mended", before, 3},
        {1, Feq::MOV_TITLE, "Easel", easel, 4},       {5, Feq::MOV_TITLE, "Bowl", bowl, 2},
        {5, Feq::MOV_TITLE, "Chair", chairs, 4},
    };
    for (const Case& c : cases) {
        // The file of the case before is closed before it is written anew.
        window.reset();
        startWith({{"Atlas", "", ""},
                   {"Chair", "", ""},
                   {"Chair", "", ""},
                   {"Desk", "", ""},
                   {"Zebra", "", ""}});
        clickRow(c.clicked);
        typeInto(c.control, c.text);
        press(Feq::SAVE);
        EXPECT_EQ(rows(), c.rows) << c.text;
        EXPECT_EQ(window->selectedRow(), c.selected) << c.text;
        // The selected row counts from 1 and the string list from 0, hence the subtraction.
        EXPECT_EQ(highlighted(), QStringList{c.rows.value(c.selected - 1)}) << c.text;
        EXPECT_EQ(fieldText(c.control), QString(c.text)) << c.text;
        // Every row still names its own item: the next row shown is the one clicked.
        const int other = c.selected == 1 ? 2 : 1;
        clickRow(other);
        // The items have no text for the brackets, so adding " ()" to the title shown gives the
        // row's text.
        EXPECT_EQ(fieldText(Feq::MOV_TITLE) + " ()", c.rows.value(other - 1)) << c.text;
        // Five live records show that the save neither lost an item nor left its old version live.
        EXPECT_EQ(liveRecords("Items.trv").size(), 5u) << c.text;
    }
}

TEST_F(MainWindowTest, ASaveInPlaceRedrawsTheRowOnlyWhereItsTextChanged) {
    startWith({{"Atlas", "", ""}, {"Desk", "", ""}, {"Zebra", "", ""}});
    // Attached after the file is loaded, so that just the signals caused by the edits below are
    // counted.
    QSignalSpy redrawn(window->list()->model(), &QAbstractItemModel::dataChanged);
    clickRow(2);
    typeInto(Feq::MOV_CONDITION, "Mended");
    press(Feq::SAVE);
    EXPECT_EQ(redrawn.count(), 0) << "the row shows the same title";
    // Drum sorts between Atlas and Zebra as Desk did, so the row stays in place and one change of
    // its data is enough.
    typeInto(Feq::MOV_TITLE, "Drum");
    press(Feq::SAVE);
    ASSERT_EQ(redrawn.count(), 1);
    // The model counts rows from 0, so the second row of the list has index 1 here.
    EXPECT_EQ(redrawn[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(rows(), (QStringList{"Atlas ()", "Drum ()", "Zebra ()"}));
}

struct UnsavedEdit {
    const char* name;
    int control;
    const char* typed;
    bool dropped; // whether the first Undo drops it, or undoes the save
};

void PrintTo(const UnsavedEdit& c, std::ostream* os) {
    *os << c.name;
}

class UndoWithAnEdit : public MainWindowTest, public testing::WithParamInterface<UnsavedEdit> {};

// Saves a first change, leaves a second one unsaved and presses Undo. Unsaved text costs one press
// of its own before the save is undone; a field that still holds the saved text costs none.
TEST_P(UndoWithAnEdit, DropsUnsavedTypingFirstAndOnlyThenUndoesTheSave) {
    startWith({{"Atlas", "", ""}});
    typeInto(Feq::MOV_TITLE, "Atlas 2");
    press(Feq::SAVE);
    typeInto(GetParam().control, GetParam().typed);
    press(Feq::UNDO);
    if (GetParam().dropped) {
        EXPECT_EQ(rows(), QStringList{"Atlas 2 ()"});
        EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Atlas 2");
        // Checks the case of 2/30/21: the impossible date is dropped along with the edit, and no
        // message about it is scripted.
        EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), "");
        EXPECT_FALSE(window->controlEnabled(Feq::SAVE));
        EXPECT_EQ(window->statusBar()->currentMessage(),
                  "Dropped the unsaved changes to 'Atlas 2'.");
        press(Feq::UNDO);
    }
    EXPECT_EQ(rows(), QStringList{"Atlas ()"});
    // The message names the item by the title it has after the undo, Atlas, and not by the undone
    // Atlas 2.
    EXPECT_EQ(window->statusBar()->currentMessage(), "Undid the last save of 'Atlas'.");
    EXPECT_EQ(liveRecords("Items.trv")[0].title.trimmed(), "Atlas");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, UndoWithAnEdit,
    testing::Values(UnsavedEdit{"TypedTitle", Feq::MOV_TITLE, "Atlas 3", true},
                    UnsavedEdit{"TextThatIsNoDate", Feq::MOV_LENDDATE, "2/30/21", true},
                    // A field entered but left as it was holds nothing to drop.
                    UnsavedEdit{"SameTitle", Feq::MOV_TITLE, "Atlas 2", false}),
    [](const testing::TestParamInfo<UnsavedEdit>& paramInfo) { return paramInfo.param.name; });

TEST_F(MainWindowTest, UndoOfADeleteBringsTheItemBackAtItsPosition) {
    startWith({{"Atlas", "", ""}, {"Kite", "", ""}});
    clickRow(2);
    // The record's position in the file is noted so that the test can tell a restored record from
    // a new one with the same content.
    const std::int64_t position = window->shownPosition();
    press(Feq::DELETE);
    EXPECT_EQ(rows(), QStringList{"Atlas ()"});
    press(Feq::UNDO);
    EXPECT_EQ(rows(), (QStringList{"Atlas ()", "Kite ()"}));
    EXPECT_EQ(window->selectedRow(), 2);
    EXPECT_EQ(window->shownPosition(), position);
    EXPECT_EQ(window->statusBar()->currentMessage(), "Brought back 'Kite'.");
}

TEST_F(MainWindowTest, UndoOfASaveIntoANewCategoryReturnsTheItem) {
    startWith({{"Atlas", "Books", ""}, {"Kettle", "Kitchen", ""}});
    typeInto(Feq::MOV_CATEGORY, "Maps");
    press(Feq::SAVE);
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Books", "Kitchen", "Maps"}));
    press(Feq::UNDO);
    EXPECT_EQ(fieldText(Feq::MOV_CATEGORY), "Books");
    // Maps has no item left after the undo, yet its tab stays until it is clicked. The click on
    // tab 3 then makes the empty category go.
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
    // The first Undo takes back the save: the blank record at index 2 is live again and Shelf at
    // index 3 is marked deleted. The second Undo, for the New, must leave both as they are.
    press(Feq::UNDO);
    press(Feq::UNDO);
    const auto live = recordsOf("Items.trv");
    // The pending record, blank but for its category, is live again and stays.
    ASSERT_EQ(live.size(), 4u);
    EXPECT_EQ(live[2].deleted, 0);
    EXPECT_EQ(live[2].category.trimmed(), "Books");
    EXPECT_EQ(live[3].deleted, 1);
}

TEST_F(MainWindowTest, AnItemSavedThreeTimesLeavesThreeRecordsUntilTheNextLoad) {
    startWith({{"Atlas", "", ""}});
    for (const char* title : {"Atlas 1", "Atlas 2", "Atlas 3"}) {
        typeInto(Feq::MOV_TITLE, title);
        press(Feq::SAVE);
    }
    // Two records at the start and one for each of the three saves make five.
    EXPECT_EQ(recordsOf("Items.trv").size(), 5u);
    // The window is destroyed to close the file. The next start then loads it anew and drops the
    // three old versions, which leaves two records.
    window.reset();
    start();
    awaitPageCheck();
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
    EXPECT_EQ(rows(), QStringList{"Atlas 3 ()"});
}

TEST_F(MainWindowTest, EnteringAFieldOfAnEmptyFileAsksToPressAddFirst) {
    start();
    script().expectWindow("How to Add Item Entries", [](QDialog&) { return 1; });
    // Typing nothing is enough here: entering the field brings up the window with the
    // instructions.
    typeInto(Feq::MOV_TITLE, "");
    EXPECT_FALSE(window->controlEnabled(Feq::SAVE));
}

TEST_F(MainWindowTest, DuplicateCopiesTheShownFieldsWithFreshStamps) {
    startWith({{"Atlas", "Books", "Study"}});
    press(Feq::DUPLICATE);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Atlas");
    // No second copy while this one is pending: it would be left behind unsaved.
    for (int n : {int(Feq::NEW), int(Feq::DUPLICATE), int(Feq::ZEPHNEW), int(Feq::ZEPHDUPLICATE)})
        EXPECT_FALSE(window->controlEnabled(n)) << n;
    press(Feq::SAVE);
    EXPECT_EQ(rows(), (QStringList{"Atlas (Study)", "Atlas (Study)"}));
    EXPECT_TRUE(window->controlEnabled(Feq::ZEPHDUPLICATE));
    EXPECT_EQ(liveRecords("Items.trv").size(), 2u);
    // The two records of the start, the pending copy and the version written by its first save
    // make four, of which the original and the saved copy are live.
    EXPECT_EQ(recordsOf("Items.trv").size(), 4u);
}

TEST_F(MainWindowTest, UndoNeverActsOnRecordsTheFilesNextOpeningRemoved) {
    startWith({{"Atlas", "", ""}});
    typeInto(Feq::MOV_TITLE, "Atlas 2");
    press(Feq::SAVE);
    // Opening the same file again removes the deleted version while the same window, with its undo
    // entries, lives on.
    script().expectFile("Open a Different Trovella File",
                        QDir::current().absoluteFilePath("Items.trv"));
    choose(Feq::FILEOPEN);
    QSignalSpy checked(window.get(), &Orvanta::pageCheckEnded);
    // The wait, of one minute at most, is entered only while the check is pending. If it had ended
    // already, no signal would come and the wait would run out.
    if (window->inventory().items.file().pageCheckPending()) {
        ASSERT_TRUE(checked.wait(60000));
    }
    // The entry for the save now refers to a record that is gone. Acting on its old position could
    // change or delete another item.
    press(Feq::UNDO);
    // The previous version is gone: the save can no longer be undone, and the item stays.
    EXPECT_EQ(rows(), QStringList{"Atlas 2 ()"});
    EXPECT_EQ(liveRecords("Items.trv").size(), 1u);
    EXPECT_FALSE(window->controlEnabled(Feq::UNDO));
}

TEST_F(MainWindowTest, AReloadWhileANewItemIsPendingLeavesOtherRecordsAlone) {
    startWith({{"Atlas", "", ""}, {"Kite", "", ""}});
    press(Feq::NEW);
    // Reloads the file while the new item is still pending, so undo entries from before and after
    // the reload meet in the steps below.
    window->openInventory();
    settle();
    press(Feq::NEW);
    press(Feq::DELETE);
    press(Feq::UNDO);
    press(Feq::UNDO);
    // Neither of the two undos may touch Atlas or Kite, whatever record the entries referred to
    // before the reload.
    EXPECT_EQ(liveRecords("Items.trv").size(), 2u);
    EXPECT_EQ(rows(), (QStringList{"Atlas ()", "Kite ()"}));
}

TEST_F(MainWindowTest, MoneyAndDateFieldsShowAndStoreExactValues) {
    startWith({{"Atlas", "", ""}});
    typeInto(Feq::MOV_VALUE, "1234.5");
    typeInto(Feq::MOV_LENDDATE, "02/29/2024");
    // The letter does not count: the field shows $12.00, the amount of the digits before it.
    typeInto(Feq::MOV_BUYPRICE, "12a");
    press(Feq::SAVE);
    EXPECT_EQ(fieldText(Feq::MOV_VALUE), "$1,234.50");
    EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), "02/29/2024");
    EXPECT_EQ(fieldText(Feq::MOV_BUYPRICE), "$12.00");
    const auto live = liveRecords("Items.trv");
    ASSERT_EQ(live.size(), 1u);
    // Amounts are kept as whole hundredths, so $1,234.50 is compared as 123450 without rounding.
    EXPECT_EQ(live[0].value.hundredths(), 123450);
    // The control MOV_LENDDATE fills the record's buyDate, which holds the day number as text and
    // not the date as typed.
    EXPECT_EQ(live[0].buyDate.trimmed().toLong(), StdTime::dayNumber(QDate(2024, 2, 29)));
}

TEST_F(MainWindowTest, AnImpossibleDateIsRefusedNotStoredAsAnotherDay) {
    startWith({{"Atlas", "", ""}});
    // Covers a day that the month does not have in three notations, a month 13 and a year of three
    // digits.
    for (const char* date : {"02/30/2023", "2/30/21", "2023-02-30", "13/1/2021", "3/15/202"}) {
        // Scripted anew on each round, as one refusal uses up one answer.
        script().expectMessage("Not a Date");
        typeInto(Feq::MOV_LENDDATE, date);
        press(Feq::SAVE);
        EXPECT_TRUE(script().allAnswered()) << date;
        // Nothing saved, and the text stays to be put right.
        EXPECT_EQ(recordsOf("Items.trv").size(), 2u) << date;
        EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), date);
        // The focus must be back in the date field, so that the user can correct the text at once.
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(edit(Feq::MOV_LENDDATE)));
    }
    typeInto(Feq::MOV_LENDDATE, "2/28/2023");
    press(Feq::SAVE);
    EXPECT_EQ(liveRecords("Items.trv")[0].buyDate.trimmed().toLong(),
              StdTime::dayNumber(QDate(2023, 2, 28)));
}

TEST_F(MainWindowTest, AStoredDateTextThatIsNoDateNeverKeepsTheUserFromLeaving) {
    startWith({{"Atlas", "", ""}, {"Kite", "", ""}});
    // A text as an imported file may hold it, shown whole.
    typeInto(Feq::MOV_TITLE, "Atlas");
    // Set on the shown item directly, because the field refuses such a text when it is typed.
    window->shownItem().buyDate = "bought in last spring";
    press(Feq::SAVE);
    // The text has 21 characters and the record keeps 20, so the last letter is cut off.
    EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), "bought in last sprin");
    typeInto(Feq::MOV_TITLE, "Atlas 2");
    // Leaving for another row saves the new title. No message is scripted, as a stored text that
    // the user did not type must not stop this.
    clickRow(2);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Kite");
    const auto live = liveRecords("Items.trv");
    ASSERT_EQ(live.size(), 2u);
    // The saved version was written after Kite, so Atlas 2 is the second live record although it
    // is the first row.
    EXPECT_EQ(live[1].title.trimmed(), "Atlas 2");
    EXPECT_EQ(live[1].buyDate.trimmed(), "bought in last sprin");
}

struct DateCase {
    const char* typed;
    QDate date;
};

TEST_F(MainWindowTest, BuyDateTakesMonthFirstWithTwoOrFourDigitYearsAndIsoDates) {
    const int thisYear = StdTime::date(StdTime::today()).year();
    const int twoDigits = thisYear % 100;
    // A two-digit year is the latest one not yet to come.
    const QString nextYear = QString("1/2/%1").arg((twoDigits + 1) % 100, 2, 10, QChar('0'));
    const DateCase cases[] = {
        {"3/15/21", QDate(2021, 3, 15)},   {"2021-03-15", QDate(2021, 3, 15)},
        {"3/15/2021", QDate(2021, 3, 15)}, {"12/31/99", QDate(1999, 12, 31)},
        {"2024-2-29", QDate(2024, 2, 29)}, {"01/02/1950", QDate(1950, 1, 2)},
    };
    startWith({{"Atlas", "", ""}});
    for (const DateCase& c : cases) {
        typeInto(Feq::MOV_LENDDATE, c.typed);
        // Whatever notation was typed, the field shows two-digit month and day with the full year,
        // and the record holds the day number of the same date.
        press(Feq::SAVE);
        EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), c.date.toString("MM/dd/yyyy")) << c.typed;
        EXPECT_EQ(liveRecords("Items.trv")[0].buyDate.trimmed().toLong(),
                  StdTime::dayNumber(c.date))
            << c.typed;
    }
    typeInto(Feq::MOV_LENDDATE, nextYear);
    press(Feq::SAVE);
    EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), QDate(thisYear + 1 - 100, 1, 2).toString("MM/dd/yyyy"));
}

// An amount as typed, as the field shows it after the save and as the record keeps it, in
// hundredths.
struct AmountCase {
    const char* typed;
    const char* shown;
    std::int64_t hundredths;
};

TEST_F(MainWindowTest, EveryAmountOfNineDigitsIsShownWholeAndSurvivesAnEdit) {
    // Seven digits before the point and two after it make nine, the largest amount taken, with
    // either sign.
    const AmountCase cases[] = {
        {"1234567.89", "$1,234,567.89", 123456789},
        {"9,999,999.99", "$9,999,999.99", 999999999},
        {"-9999999.99", "-$9,999,999.99", -999999999},
    };
    startWith({{"Atlas", "", ""}});
    for (const AmountCase& c : cases) {
        typeInto(Feq::MOV_VALUE, c.typed);
        press(Feq::SAVE);
        EXPECT_EQ(fieldText(Feq::MOV_VALUE), c.shown);
        // An edit elsewhere keeps the amount to the cent.
        typeInto(Feq::MOV_TITLE, QString("Atlas ") + c.typed);
        // Saving another field writes the amount again from what is shown, so a field that cut off
        // a digit would change it here.
        press(Feq::SAVE);
        EXPECT_EQ(fieldText(Feq::MOV_VALUE), c.shown);
        EXPECT_EQ(liveRecords("Items.trv")[0].value.hundredths(), c.hundredths) << c.typed;
    }
}

TEST_F(MainWindowTest, AnAmountBeyondNineDigitsIsRefusedAndTheOldAmountKept) {
    startWith({{"Atlas", "", ""}});
    typeInto(Feq::MOV_VALUE, "2345678.91");
    press(Feq::SAVE);
    // Each text has eight digits before the point, and with two decimals that makes ten. Neither
    // the grouping commas nor the leading zeros of 00012345678 change this.
    for (const char* typed : {"98765432", "$1,234,5678", "00012345678"}) {
        script().expectMessage("Amount Too Large");
        typeInto(Feq::MOV_VALUE, typed);
        // Checked before any save: the refusal comes during the typing itself.
        EXPECT_TRUE(script().allAnswered()) << typed;
        // Not the digits typed before the one too many: the amount as it was.
        EXPECT_EQ(fieldText(Feq::MOV_VALUE), "$2,345,678.91") << typed;
        // Shows the item again from its record, so a refused amount that had reached it would
        // appear.
        clickRow(1);
        EXPECT_EQ(fieldText(Feq::MOV_VALUE), "$2,345,678.91") << typed;
        EXPECT_EQ(liveRecords("Items.trv")[0].value.hundredths(), 234567891) << typed;
    }
}

// Texts that could be read in more than one way are refused rather than guessed at. A comma has to
// be followed by a group of three digits, and a point by no more than two decimals.
TEST_F(MainWindowTest, ATypedTextThatIsNoPlainAmountIsRefusedAndStays) {
    startWith({{"Atlas", "", ""}});
    for (const char* typed : {"12,50", "12,5", "1.234,56", "1 234,56", "1,2345", "0.125"}) {
        script().expectMessage("Not an Amount");
        typeInto(Feq::MOV_VALUE, typed);
        press(Feq::SAVE);
        EXPECT_TRUE(script().allAnswered()) << typed;
        // The count stays at two, so no new version was written, and the refused text stays in the
        // field for correction.
        EXPECT_EQ(recordsOf("Items.trv").size(), 2u) << typed;
        EXPECT_EQ(fieldText(Feq::MOV_VALUE), typed);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(edit(Feq::MOV_VALUE)));
    }
    // The counterparts that are taken: in 1,250 the comma stands before three digits and groups
    // thousands, giving 125000 hundredths, and 12.5 is filled up to $12.50.
    const AmountCase taken[] = {{"1,250", "$1,250.00", 125000}, {"12.5", "$12.50", 1250}};
    for (const AmountCase& c : taken) {
        typeInto(Feq::MOV_VALUE, c.typed);
        press(Feq::SAVE);
        EXPECT_EQ(fieldText(Feq::MOV_VALUE), c.shown);
        EXPECT_EQ(liveRecords("Items.trv")[0].value.hundredths(), c.hundredths) << c.typed;
    }
}
} // namespace
