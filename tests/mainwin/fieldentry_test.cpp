/*
 * Drives the main window's entry fields with focus moves, typing and key presses, then checks what
 * the user is left with: the Save control, the list's rows, the status bar and the stored records.
 * An enabled Save control is taken as the sign that an item is being edited. Windows are answered
 * from the fixture's script, so one that opens without an expectation fails the test. The shortcut
 * test runs once for each entry of its table and sends the key to a field that holds unsaved
 * typing.
 */
#include "mainwindowfixture.h"

#include "mainwin/browselist.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

namespace {
// The reasons a window gives the focus back with when it closes or a menu goes.
const Qt::FocusReason handedBack[] = {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason,
                                      Qt::OtherFocusReason};

TEST_F(MainWindowTest, TheFocusAClosingHintHandsBackShowsNoFurtherHint) {
    start();
    script().expectWindow("How to Add Item Entries", [](QDialog&) { return 1; });
    // Nothing is typed: entering the field is enough to bring up the hint. The check after it
    // makes sure the hint has been used up before the loop begins.
    typeInto(Feq::MOV_TITLE, "");
    EXPECT_TRUE(script().allAnswered());
    // Any further hint fails the test as a window nobody expected.
    for (Qt::FocusReason reason : handedBack) {
        // The focus has to leave the field first, since setFocus on a widget that already has it
        // sends no focus event and the reason would go unnoticed.
        window->list()->setFocus();
        settle();
        edit(Feq::MOV_TITLE)->setFocus(reason);
        settle();
    }
    EXPECT_FALSE(window->controlEnabled(Feq::SAVE));
}

TEST_F(MainWindowTest, TheFocusHandedBackToAFieldLeavesTheItemUnchanged) {
    startWith({{"Atlas", "", ""}, {"Kite", "", ""}});
    for (Qt::FocusReason reason : handedBack) {
        window->list()->setFocus();
        settle();
        edit(Feq::MOV_ARTIST)->setFocus(reason);
        settle();
    }
    EXPECT_FALSE(window->controlEnabled(Feq::SAVE));
    // Moving to another row is when changes to the item would be stored, so the records are
    // counted only after it.
    clickRow(2);
    // No version was written for an item nobody edited.
    EXPECT_EQ(recordsOf("Items.trv").size(), 3u);
    // The user's own moves into a field still start editing.
    for (Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
        window->list()->setFocus();
        settle();
        edit(Feq::MOV_ARTIST)->setFocus(reason);
        settle();
        EXPECT_TRUE(window->controlEnabled(Feq::SAVE)) << reason;
    }
}

TEST_F(MainWindowTest, AFieldShownAgainStartsAtItsFirstCharacterWithNothingToUndo) {
    startWith({{"Atlas", "", "Study"}, {"Kite", "", "Study"}});
    // Typed back to the text the next item holds, the field still forgets the edits.
    typeInto(Feq::MOV_ARTIST, "Den");
    typeInto(Feq::MOV_ARTIST, "Study");
    // Both items hold "Study", so the field's text is the same before and after the move, the case
    // in which old undo steps could survive.
    clickRow(2);
    // A field whose text the save leaves as it is loses its selection.
    typeInto(Feq::MOV_CONDITION, "Mended");
    // selectAll also moves the cursor to the end, position 4 in "Kite", so finding it at 0 later
    // shows that the field was reset.
    edit(Feq::MOV_TITLE)->selectAll();
    press(Feq::SAVE);
    // Each field gets here by its own route: the artist through a change of row, the title through
    // a selection, the condition through an edit that was saved.
    for (int control : {Feq::MOV_ARTIST, Feq::MOV_TITLE, Feq::MOV_CONDITION}) {
        const QLineEdit* field = edit(control);
        EXPECT_FALSE(field->isUndoAvailable()) << control;
        EXPECT_FALSE(field->hasSelectedText()) << control;
        EXPECT_EQ(field->cursorPosition(), 0) << control;
    }
    // The reset must not cost any text: row 2 still shows its own title and artist along with the
    // saved condition.
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Kite");
    EXPECT_EQ(fieldText(Feq::MOV_ARTIST), "Study");
    EXPECT_EQ(fieldText(Feq::MOV_CONDITION), "Mended");
}

struct ShortcutCase {
    // Ends the test's name as well, so it has to be unique and free of spaces.
    const char* name;
    QKeyCombination key;
    QStringList rows; // the list after the key
    QString told;     // under the window after the key
};

// gtest finds this function through the parameter's namespace, so it must stay beside the struct;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuShortcutInAField : public MainWindowTest,
                             public testing::WithParamInterface<ShortcutCase> {};

TEST_P(MenuShortcutInAField, DoesWhatItsMenuItemDoesAndTellsIt) {
    startWith({{"Atlas", "", ""}, {"Kite", "", ""}});
    // Leaves a saved change of title with unsaved typing on top, so the outcome shows which of the
    // two a key acts on.
    typeInto(Feq::MOV_TITLE, "Atlas 2");
    press(Feq::SAVE);
    typeInto(Feq::MOV_ARTIST, "Den");
    // Clears what the save above may have shown, so that the text read at the end comes from the
    // key, which matters most for the Save case.
    window->statusBar()->clearMessage();
    // keyClick takes the key and its modifiers separately, so the combination is split.
    QTest::keyClick(edit(Feq::MOV_ARTIST), GetParam().key.key(),
                    GetParam().key.keyboardModifiers());
    settle();
    // A row reads as the title with the artist in brackets, so "Atlas 2 (Den)" is expected only
    // where the typing was saved.
    EXPECT_EQ(rows(), GetParam().rows);
    EXPECT_EQ(window->statusBar()->currentMessage(), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuShortcutInAField,
                         testing::Values(
                             // Undo drops the typing first; the save stays.
                             ShortcutCase{"Undo",
                                          Qt::CTRL | Qt::Key_U,
                                          {"Atlas 2 ()", "Kite ()"},
                                          "Dropped the unsaved changes to 'Atlas 2'."},
                             ShortcutCase{"Delete",
                                          Qt::CTRL | Qt::Key_D,
                                          {"Kite ()"},
                                          "Deleted 'Atlas 2'. Ctrl+U brings it back."},
                             ShortcutCase{"Duplicate",
                                          Qt::CTRL | Qt::Key_M,
                                          {"Atlas 2 ()", "Kite ()", ""},
                                          "Added a copy of 'Atlas 2'. Ctrl+U takes it away."},
                             ShortcutCase{"New",
                                          Qt::CTRL | Qt::Key_N,
                                          {"Atlas 2 ()", "Kite ()", ""},
                                          "Added a new item. Ctrl+U takes it away."},
                             ShortcutCase{"Save",
                                          Qt::CTRL | Qt::Key_S,
                                          {"Atlas 2 (Den)", "Kite ()"},
                                          "Saved 'Atlas 2'. Ctrl+U undoes the save."}),
                         [](const testing::TestParamInfo<ShortcutCase>& paramInfo) {
                             return paramInfo.param.name;
                         });

TEST_F(MainWindowTest, CtrlASelectsAFieldsTextAndSavesAsFromTheList) {
    startWith({{"Atlas", "", "Den"}});
    for (int control : {Feq::MOV_ARTIST, Feq::MOV_TITLE}) {
        QLineEdit* field = edit(control);
        QTest::mouseClick(field, Qt::LeftButton);
        settle();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        settle();
        // No file dialog came: the script expects none.
        EXPECT_EQ(field->selectedText(), field->text()) << control;
        // Typing replaces the selection, so "Den" becomes "Hall"; with nothing selected the old
        // letters would remain beside the new ones.
        QTest::keyClicks(field, "Hall");
        EXPECT_EQ(field->text(), "Hall") << control;
    }
    press(Feq::SAVE);
    EXPECT_EQ(rows(), QStringList{"Hall (Hall)"});
    // Expected only from here on: the same key pressed in the list must open this dialog, and
    // allAnswered() confirms that it did.
    script().expectFile("Save Trovella File As ...", "");
    window->list()->setFocus();
    QTest::keyClick(window->list(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(script().allAnswered());
}
} // namespace
