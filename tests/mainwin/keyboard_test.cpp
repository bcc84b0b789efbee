/*
 * Checks that the main window can be worked and understood from the keyboard: the order of the Tab
 * stops, the names a screen reader gets, the arrow keys in the letter bar, the toolbar icons and
 * the menu keys. The tests address controls by their Feq numbers and rely on those numbers running
 * in sequence, for fields, buttons and letters alike. The walk along the focus chain is shared by
 * several tests and reflects the state at the moment it is called, so its result changes once the
 * focus has moved within the letter bar.
 */
#include "mainwindowfixture.h"

#include "mainwin/browselist.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {
// The window's controls in the order the Tab key visits them.
std::vector<int> tabOrder(Orvanta& w) {
    // Maps each widget back to its number, since the focus chain yields only widgets. Numbers
    // without a control are skipped.
    QHash<QWidget*, int> numbers;
    for (int n = Feq::FILE; n <= Feq::DOCUMENTSCAPTION; ++n)
        if (QWidget* c = w.control(n))
            numbers.insert(c, n);
    // Entered after the loop, so the sheet has this number even if the loop gave it another.
    numbers.insert(w.sheet(), Feq::SHEET);
    std::vector<int> out;
    QWidget* c = w.sheet();
    // The focus chain is a ring, so the walk starts at the sheet and ends on returning to it. The
    // body runs before the test, which makes the sheet the first stop.
    do {
        // Widgets without a number, such as inner parts of a control, are passed over, and so are
        // controls that take focus by mouse click alone.
        if (numbers.contains(c) && (c->focusPolicy() & Qt::TabFocus))
            out.push_back(numbers.value(c));
        c = c->nextInFocusChain();
    } while (c != w.sheet());
    return out;
}

TEST_F(MainWindowTest, TabGoesFromTheListDownTheLeftFieldsThenTheRightOnes) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    std::vector<int> expected{
        Feq::SHEET,        Feq::ZEPHLIST,     Feq::MOV_TITLE,     Feq::MOV_CATEGORY,
        Feq::MOV_ARTIST,   Feq::MOV_LOCATION, Feq::MOV_MEDIA,     Feq::MOV_LABEL,
        Feq::MOV_ENGINEER, Feq::MOV_PRODUCER, Feq::MOV_CONDITION, Feq::MOV_LENTTO,
        Feq::MOV_RATING,   Feq::MOV_LENGTH,   Feq::MOV_VALUE,     Feq::MOV_COPYDATE,
        Feq::MOV_CUSTOM1,  Feq::MOV_CUSTOM2,  Feq::MOV_BUYPRICE,  Feq::MOV_LENDDATE};
    // Counts on the toolbar buttons from NEW to SONGSWINDOW being numbered in their Tab order.
    for (int n = Feq::NEW; n <= Feq::SONGSWINDOW; ++n)
        expected.push_back(n);
    expected.push_back(Feq::DOCUMENTSBUTTON);
    for (int n : {int(Feq::LISTBYSTARS), int(Feq::IMAGEBUTTON), int(Feq::ADDBUTTON)})
        expected.push_back(n);
    // The letter bar is one stop.
    expected.push_back(Feq::A);
    EXPECT_EQ(tabOrder(*window), expected);

    // The Tab key itself takes the focus from the list into the first field.
    window->list()->setFocus();
    QTest::keyClick(window->list(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(edit(Feq::MOV_TITLE)));
}

// What a screen reader reads for a control: its name, and the label it is labelled by.
QStringList spokenNames(QWidget* c) {
    // The control's own name comes first even when it is empty, so first() can be tested for a
    // missing name; the names of its labels follow.
    QStringList out;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
    out << a->text(QAccessible::Name);
    for (const auto& [label, relation] : a->relations(QAccessible::Label))
        out << label->text(QAccessible::Name);
    return out;
}

TEST_F(MainWindowTest, EveryControlTheKeyboardReachesIsNamedByItsCaptionOrTooltip) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    for (int n : tabOrder(*window)) {
        // The sheet is fetched by its own accessor, as tabOrder also adds it apart from the
        // numbered controls.
        QWidget* c = n == Feq::SHEET ? window->sheet() : window->control(n);
        const QStringList names = spokenNames(c);
        EXPECT_FALSE(names.first().isEmpty()) << "control " << n << " has no accessible name";
        // The expected caption is settled in steps, a later one replacing the earlier: tooltip,
        // then a button's text, then the label of a field. With no caption at all, only the check
        // for a non-empty name applies.
        QString caption = c->toolTip();
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && !b->text().isEmpty())
            caption = b->text();
        // A field's label has the number just before the field's own, so a control put between the
        // two would break this cast.
        if (n >= Feq::MOV_TITLE && n <= Feq::MOV_LENDDATE)
            caption = static_cast<QLabel*>(window->control(n - 1))->text();
        // A letter alone says little when read aloud, so a caption of "B" is expected as "Items
        // starting with B".
        if (n >= Feq::A && n <= Feq::Z)
            caption = "Items starting with " + caption;
        if (!caption.isEmpty()) {
            EXPECT_TRUE(names.contains(caption))
                << "control " << n << " is read as " << names.join(" / ").toStdString();
        }
    }
}

// One key press in the letter bar, with the control that has the focus before it and the one that
// has it after.
struct LetterKey {
    Qt::Key key;
    int from;
    int to;
};

TEST_F(MainWindowTest, ArrowsMoveAlongTheLetterBarAndTabTakesTheLetterLastReached) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    // The steps form one chain: each starts where the last ended, so their order matters. Left on
    // A and Right on Z stay put, which shows that the bar does not wrap round. The chain ends on
    // the letter before Z, which the Tab checks below start from.
    const LetterKey keys[] = {
        {Qt::Key_Right, Feq::A, Feq::A + 1},    {Qt::Key_Down, Feq::A + 1, Feq::A + 2},
        {Qt::Key_Left, Feq::A + 2, Feq::A + 1}, {Qt::Key_Up, Feq::A + 1, Feq::A},
        {Qt::Key_Left, Feq::A, Feq::A},         {Qt::Key_End, Feq::A, Feq::Z},
        {Qt::Key_Right, Feq::Z, Feq::Z},        {Qt::Key_Home, Feq::Z, Feq::A},
        {Qt::Key_End, Feq::A, Feq::Z},          {Qt::Key_Left, Feq::Z, Feq::Z - 1},
    };
    window->control(Feq::A)->setFocus();
    for (const LetterKey& k : keys) {
        // Stops at the first broken link, since every later step would start from the wrong
        // letter.
        ASSERT_EQ(QApplication::focusWidget(), window->control(k.from));
        QTest::keyClick(window->control(k.from), k.key);
        EXPECT_EQ(QApplication::focusWidget(), window->control(k.to))
            << k.key << " from " << k.from;
    }
    // Tab leaves the bar, and Shift+Tab from the sheet comes back to its last letter.
    QTest::keyClick(window->control(Feq::Z - 1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->sheet()));
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift held.
    QTest::keyClick(window->sheet(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->control(Feq::Z - 1));
    // Read again after the moves: the bar's single stop has gone from A to the letter last
    // reached, and the count below makes sure that A gave it up.
    std::vector<int> stops = tabOrder(*window);
    EXPECT_EQ(stops.back(), int(Feq::Z - 1));
    EXPECT_EQ(
        std::count_if(stops.begin(), stops.end(), [](int n) { return n >= Feq::A && n <= Feq::Z; }),
        1);
}

TEST_F(MainWindowTest, EveryToolbarButtonShowsAnIcon) {
    startWith({});
    for (int n : toolButtonControls()) {
        // An icon without an image yields a null pixmap, so drawing it at the button's own size
        // tells a missing picture from a present one.
        auto* b = static_cast<QToolButton*>(window->control(n));
        EXPECT_FALSE(b->icon().pixmap(b->iconSize()).isNull()) << "button " << n;
    }
}

// The text includes its & mnemonic marks, and an empty shortcut means that the item must have
// none.
struct MenuCase {
    int control;
    const char* text;
    const char* shortcut;
};

TEST_F(MainWindowTest, MenuItemsCarryTheirMnemonicsAndShortcuts) {
    startWith({});
    const MenuCase cases[] = {
        {Feq::FILENEW, "&New Trovella Manager File...", "Ctrl+B"},
        {Feq::FILEOPEN, "&Open Trovella Manager File ...", "Ctrl+O"},
        {Feq::FILESAVEAS, "&Save Trovella Manager File As ...", "Ctrl+A"},
        {Feq::CONVERTTOCSV, "Convert &To .CSV (comma-delimited) File...", ""},
        {Feq::CONVERTFROMCSV, "&Convert From .CSV (comma-delimited) File...", ""},
        {Feq::FILEEXIT, "E&xit", "Ctrl+Q"},
        {Feq::ZEPHNEW, "&New", "Ctrl+N"},
        {Feq::ZEPHDUPLICATE, "Du&plicate", "Ctrl+M"},
        {Feq::ZEPHDELETE, "&Delete", "Ctrl+D"},
        {Feq::ZEPHSAVE, "&Save", "Ctrl+S"},
        {Feq::ZEPHUNDO, "&Undo", "Ctrl+U"},
        {Feq::ZEPHFIND, "&Find", "Ctrl+F"},
        {Feq::SAVEANDADD, "Save and &Add Another", "Ctrl+Shift+S"},
        {Feq::CHOOSEALL, "Choose A&ll Items", "Ctrl+Shift+A"},
        {Feq::CHANGECHOSEN, "&Change Chosen Items...", "Ctrl+Shift+C"},
        {Feq::WORTHSTATUS, "&Worth and Status...", "Ctrl+W"},
        {Feq::SHOWGONE, "Show Items Gon&e", ""},
        {Feq::EXPORTSPREADSHEET, "Export Spr&eadsheet...", ""},
        {Feq::GRAPHICVIEW, "&View Photo", "Ctrl+I"},
        {Feq::GRAPHICNEW, "&New Photo", "Ctrl+G"},
        {Feq::DOCUMENTS, "&Documents...", "Ctrl+E"},
        {Feq::CUSTOMFIELDS, "&Set up Custom Field Names", ""},
        {Feq::HELPHOMEPAGE, "&Go to Trovella Manager Home Page...", ""},
        {Feq::HELPABOUT, "&About Trovella Manager...", ""},
    };
    for (const MenuCase& c : cases) {
        QAction* a = window->menuItem(c.control);
        // Stops the test on a missing item, as the next lines use the pointer.
        ASSERT_TRUE(a) << c.control;
        EXPECT_EQ(a->text(), c.text);
        EXPECT_EQ(a->shortcut().toString(), c.shortcut) << c.text;
    }
    QStringList menus;
    for (QAction* a : window->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Item", "&Photo", "&Labels", "&Reports",
                                  "&Custom Fields", "&Options", "&Help"}));
    // No key is given to two menu items.
    QHash<QString, QString> takenBy;
    // Searches the menus at every depth, so it also covers items absent from the table above.
    for (QAction* a : window->menuBar()->findChildren<QAction*>()) {
        const QString key = a->shortcut().toString();
        if (key.isEmpty())
            continue;
        EXPECT_FALSE(takenBy.contains(key))
            << key.toStdString() << ": " << takenBy.value(key).toStdString() << " and "
            << a->text().toStdString();
        takenBy.insert(key, a->text());
    }
}
} // namespace
