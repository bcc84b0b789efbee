/*
 * Drives the main window over a file of three numbered items and checks what it keeps of their
 * worth, status, warranties and last-seen days. A test writes the items, starts the window, queues
 * scripted answers for the dialogs to come, and then makes the menu choice that opens them;
 * answers have to be queued first because the dialogs run inside that choice. Results are read
 * from the list, the fields, the captured messages and the worth rows in the window's own item
 * file. An item is known by its creation date and time, so the pair 81000 and 1 to 3 ties a row to
 * its title.
 */
#include "mainwindowfixture.h"
#include "numbereditems.h"
#include "succeeded.h"

#include "mainwin/browselist.h"
#include "mainwin/roomcheck.h"
#include "mainwin/worthwindow.h"
#include "platform/stdtime.h"
#include "reports/claimoptions.h"
#include "reports/notseenoptions.h"
#include "reports/printedoutputs.h"
#include "storage/itemworth.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The order matters: a title's place, counted from 1, is the creation time that identifies its
// item.
const QStringList titles{"Lamp", "Piano", "Sofa"};

// Lamp, Piano and Sofa, each with stamps of its own; the ones named are gone.
void writeHome(const QStringList& sold = {}) {
    // The number handed in starts at 1, so Lamp is stamped 81000/1, Piano 81000/2 and Sofa
    // 81000/3, the identities the tests look up later.
    writeNumberedItems("Items.trv", 3, [](ItemRecord& r, int i) {
        r.title = titles[i - 1];
        r.room = "Den";
        r.createdDate = 81000;
        r.createdTime = i;
    });
    ItemRecord r;
    ItemFile file(r);
    file.setName("Items.trv");
    EXPECT_TRUE(succeeded(file.open()));
    for (const QString& title : sold) {
        // The row has to carry the item's own stamp to belong to it: Piano is at index 1, so its
        // time is 2. A title not in the list would give index -1 and time 0, which no item here
        // has.
        WorthRow w{{81000, std::int32_t(titles.indexOf(title) + 1)}};
        w.status = ItemStatus::Sold;
        ASSERT_TRUE(writeWorth(file.file(), w));
    }
    // Closed before a test starts the window, so that this handle no longer holds the file the
    // window works on.
    file.close();
    rememberItemFile("Items.trv");
}

// Answers the window: typing fills its fields, then OK is pressed.
void answerWorth(const std::function<void(QDialog&)>& typing) {
    // Captured by copy, since the answer runs when the window opens, after this function has
    // returned.
    script().expectWindow("Worth and Status", [=](QDialog& d) {
        typing(d);
        d.findChild<QPushButton*>(WorthFeq::OK)->click();
        return d.result();
    });
}

// Replaces the whole text of the line edit with this object name, so what the window had filled in
// is gone.
void type(QDialog& d, const char* field, const QString& text) {
    d.findChild<QLineEdit*>(field)->setText(text);
}

// Reads through the file the running window has open. An item with nothing kept compares equal to
// a row holding its identity alone, which is how the tests check that nothing was saved or that an
// undo was complete.
WorthRow worthIn(Orvanta& shown, ItemIdentity item) {
    return readWorth(shown.inventory().items.file(), item);
}

// Gives a date as the day number the worth rows hold, where 0 stands for no date.
long day(int y, int m, int d) {
    return StdTime::dayNumber(QDate(y, m, d));
}

// Adds nothing to the main window fixture; it gives these tests a suite name of their own.
class WorthTest : public MainWindowTest {};

// The window edits the shown item's fields; its change is one step of the undo list.
TEST_F(WorthTest, TheWindowSavesTheFieldsAndUndoPutsThemBack) {
    writeHome();
    start();
    ASSERT_EQ(rows(), (QStringList{"Lamp (Den)", "Piano (Den)", "Sofa (Den)"}));
    // Rows are clicked counting from 1, so this is Piano, whose identity is 81000/2.
    clickRow(2);
    // An edit typed and not saved is saved with the item first.
    typeInto(Feq::MOV_CATEGORY, "Music");
    answerWorth([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>(WorthFeq::REPLACEMENTCOST)->text(), "");
        // The fields take differing forms on purpose: a currency sign and thousands comma, a bare
        // number, blanks around a name, and dates both as month/day/year and as year-month-day.
        type(d, WorthFeq::REPLACEMENTCOST, "$12,500.50");
        type(d, WorthFeq::APPRAISEDVALUE, "9000");
        type(d, WorthFeq::APPRAISALDATE, "6/1/2024");
        type(d, WorthFeq::APPRAISER, "  Hollis & Sons ");
        type(d, WorthFeq::WARRANTYENDS, "2027-03-04");
        // The box lists the statuses in the order of their values, so a status serves as its own
        // index.
        d.findChild<QComboBox*>(WorthFeq::STATUS)->setCurrentIndex(ItemStatus::Lent);
        type(d, WorthFeq::STATUSNOTE, "to the school concert");
        type(d, WorthFeq::LASTSEEN, "12/24/2026");
    });
    choose(Feq::WORTHSTATUS);
    ASSERT_TRUE(script().allAnswered());
    EXPECT_EQ(fieldText(Feq::MOV_CATEGORY), "Music");
    WorthRow expected{{81000, 2}};
    // Amounts are compared in hundredths: $12,500.50 is 1250050 and 9000 is 900000. The appraiser
    // is kept without the blanks typed around it.
    expected.replacementCost = Amount::fromHundredths(1250050);
    expected.appraisedValue = Amount::fromHundredths(900000);
    expected.appraisalDate = std::int32_t(day(2024, 6, 1));
    expected.appraiser = "Hollis & Sons";
    expected.warrantyEnds = std::int32_t(day(2027, 3, 4));
    expected.status = ItemStatus::Lent;
    expected.statusNote = "to the school concert";
    expected.lastSeen = std::int32_t(day(2026, 12, 24));
    EXPECT_EQ(worthIn(*window, {81000, 2}), expected);

    // Shown again as saved.
    script().expectWindow("Worth and Status", [](QDialog& d) {
        // The window writes its own form whatever was typed: no currency sign or thousands comma,
        // and month and day padded to two digits.
        EXPECT_EQ(d.findChild<QLineEdit*>(WorthFeq::REPLACEMENTCOST)->text(), "12500.50");
        EXPECT_EQ(d.findChild<QLineEdit*>(WorthFeq::APPRAISALDATE)->text(), "06/01/2024");
        EXPECT_EQ(d.findChild<QComboBox*>(WorthFeq::STATUS)->currentText(), "Lent");
        // Cancelled, so that this second look adds no undo step and the next undo meets the saved
        // worth.
        d.findChild<QPushButton*>(WorthFeq::CANCEL)->click();
        return d.result();
    });
    choose(Feq::WORTHSTATUS);

    // Saving the typed category and saving the worth were two steps, in that order. The first undo
    // empties the worth row and leaves Music in place; the second takes the category back.
    choose(Feq::ZEPHUNDO);
    EXPECT_EQ(worthIn(*window, {81000, 2}), (WorthRow{{81000, 2}}));
    EXPECT_EQ(fieldText(Feq::MOV_CATEGORY), "Music");
    choose(Feq::ZEPHUNDO);
    EXPECT_EQ(fieldText(Feq::MOV_CATEGORY), "");
}

// One refused entry: the field's object name, the text typed there, and the part of the message
// that must name the field and quote the text.
struct BadEntry {
    const char* field;
    const char* typed;
    const char* told;
};

// A text that is no amount or date is told, naming its field, and nothing is saved.
TEST_F(WorthTest, WhatCannotBeKeptIsToldAndTheWindowStaysOpen) {
    writeHome();
    start();
    // The entries fail for different reasons. 12,5x holds a letter, and month 13 does not exist,
    // nor is yesterday a date; 10000000 is a well-formed number, but comes to 1000000000
    // hundredths, which is ten digits.
    const BadEntry entries[] = {
        {WorthFeq::REPLACEMENTCOST, "12,5x", "replacement cost \"12,5x\""},
        {WorthFeq::APPRAISEDVALUE, "10000000", "appraised value \"10000000\""},
        {WorthFeq::WARRANTYENDS, "13/40/2026", "warranty end \"13/40/2026\""},
        {WorthFeq::LASTSEEN, "yesterday", "last-seen date \"yesterday\""},
    };
    for (const BadEntry& entry : entries) {
        script().expectWindow("Worth and Status", [&](QDialog& d) {
            type(d, entry.field, entry.typed);
            // Queued before OK is pressed, because the message opens inside that click.
            script().expectMessage("Worth and Status");
            d.findChild<QPushButton*>(WorthFeq::OK)->click();
            EXPECT_TRUE(d.isVisible() || d.result() != QDialog::Accepted);
            EXPECT_TRUE(script().lastMessage().text.contains(entry.told))
                << script().lastMessage().text.toStdString();
            // The refused OK leaves the window open, so Cancel is needed to end it and let the
            // menu choice return.
            d.findChild<QPushButton*>(WorthFeq::CANCEL)->click();
            return d.result();
        });
        choose(Feq::WORTHSTATUS);
        // Checked after every entry, so that a value slipping through is reported with its field.
        EXPECT_EQ(worthIn(*window, {81000, 1}), (WorthRow{{81000, 1}})) << entry.field;
    }
}

// Items gone are left out of the lists, Total Items and Find until they are shown, greyed.
TEST_F(WorthTest, ItemsGoneAreLeftOutUntilShownGreyed) {
    writeHome({"Piano"});
    start();
    EXPECT_EQ(rows(), (QStringList{"Lamp (Den)", "Sofa (Den)"}));
    EXPECT_EQ(window->totalItems(), 2);
    script().expectWindow("Find Matching Entries", [](QDialog& d) {
        d.findChild<QLineEdit*>("FINDSTRING")->setText("Piano");
        d.findChild<QPushButton*>("OK")->click();
        return d.result();
    });
    // Find looks among the listed items, so Piano is not found while it is hidden, and the message
    // says so.
    script().expectMessage("Find Matching Item Entries");
    choose(Feq::ZEPHFIND);
    EXPECT_EQ(script().lastMessage().text, "No Matching Items Were Found");

    // The menu entry is a switch: this turns the gone items on, and the same trigger further down
    // turns them off again.
    window->menuItem(Feq::SHOWGONE)->trigger();
    settle();
    ASSERT_EQ(rows(), (QStringList{"Lamp (Den)", "Piano (Den)", "Sofa (Den)"}));
    EXPECT_EQ(window->totalItems(), 3);
    // Taken from the running palette, so the test holds under any colour theme.
    const QColor grey = QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    // Model rows count from 0, unlike clicked rows: colourOf(1) and clickRow(2) both mean Piano. A
    // row with no colour of its own gives an invalid value, which is what the items still at home
    // must show.
    const auto colourOf = [&](int row) {
        return window->list()->model()->index(row, 0).data(Qt::ForegroundRole);
    };
    EXPECT_EQ(colourOf(1).value<QColor>(), grey);
    EXPECT_FALSE(colourOf(0).isValid());
    EXPECT_FALSE(colourOf(2).isValid());
    // A gone item saved again stays greyed.
    clickRow(2);
    typeInto(Feq::MOV_CATEGORY, "Music");
    press(Feq::SAVE);
    EXPECT_EQ(colourOf(1).value<QColor>(), grey);

    window->menuItem(Feq::SHOWGONE)->trigger();
    settle();
    EXPECT_EQ(rows(), (QStringList{"Lamp (Den)", "Sofa (Den)"}));
}

// An item given a gone status leaves the list at once, and its undo brings it back.
TEST_F(WorthTest, AnItemMarkedGoneLeavesTheListAndUndoBringsItBack) {
    writeHome();
    start();
    clickRow(3);
    answerWorth([](QDialog& d) {
        d.findChild<QComboBox*>(WorthFeq::STATUS)->setCurrentIndex(ItemStatus::Stolen);
    });
    choose(Feq::WORTHSTATUS);
    EXPECT_EQ(rows(), (QStringList{"Lamp (Den)", "Piano (Den)"}));
    EXPECT_EQ(window->totalItems(), 2);
    choose(Feq::ZEPHUNDO);
    EXPECT_EQ(rows(), (QStringList{"Lamp (Den)", "Piano (Den)", "Sofa (Den)"}));
    // The undo also shows the item it brought back, not merely its line in the list.
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Sofa");
}

// The report of the items not seen since asks the day first, and offers it again.
TEST_F(WorthTest, NotSeenSinceAsksTheDayFirst) {
    writeHome();
    start();
    // Queues one answer to the date window. With retype set, the first OK must be refused and
    // leave the window open; a good date is then typed over the bad one and OK pressed again.
    const auto answer = [](const QString& typed, bool retype) {
        script().expectWindow("Not Seen Since", [=](QDialog& d) {
            auto* since = d.findChild<QLineEdit*>(NotSeenFeq::SINCE);
            since->setText(typed);
            if (retype) {
                d.findChild<QPushButton*>(NotSeenFeq::OK)->click();
                EXPECT_NE(d.result(), int(QDialog::Accepted));
                since->setText("1/2/2026");
            }
            d.findChild<QPushButton*>(NotSeenFeq::OK)->click();
            return d.result();
        });
    };
    answer("soon", true);
    script().expectMessage("Not Seen Since");
    script().expectWindow("Generating Report");
    // Turning down the page choice ends the report with nothing printed.
    script().expectWindow("Choose Pages to Print", [](QDialog&) { return int(QDialog::Rejected); });
    choose(Feq::NOTSEENREPORT);
    ASSERT_TRUE(script().allAnswered());
    // The day is remembered although the printing was turned down, and 1/2/2026 reads as January
    // 2.
    EXPECT_EQ(window->reportChoices().notSeenSince, day(2026, 1, 2));
    script().expectWindow("Not Seen Since", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>(NotSeenFeq::SINCE)->text(), "01/02/2026");
        // Cancel ends the choice here, so no report windows are queued after this one.
        d.findChild<QPushButton*>(NotSeenFeq::CANCEL)->click();
        return d.result();
    });
    choose(Feq::NOTSEENREPORT);
}

// The loss claim of the shown item is printed and saved as a spreadsheet.
TEST_F(WorthTest, ALossClaimOfTheShownItemIsPrintedAndSavedAsASpreadsheet) {
    writeHome();
    start();
    clickRow(2);
    script().expectWindow("Loss Claim", [](QDialog& d) {
        EXPECT_TRUE(d.findChild<QRadioButton*>(ClaimFeq::SHOWNITEM)->isChecked());
        EXPECT_TRUE(d.findChild<QRadioButton*>(ClaimFeq::SHOWNITEM)->text().contains("Piano"));
        d.findChild<QCheckBox*>(ClaimFeq::SPREADSHEET)->setChecked(true);
        d.findChild<QPushButton*>(ClaimFeq::OK)->click();
        return d.result();
    });
    // The file dialog is answered with a path in the current folder, where the test then opens
    // claim.csv.
    script().expectFile("Save Loss Claim as Spreadsheet", QDir::current().filePath("claim.csv"));
    script().expectWindow("Generating Loss Claim");
    script().expectWindow("Choose Pages to Print", [](QDialog&) { return int(QDialog::Rejected); });
    choose(Feq::LOSSCLAIM);
    ASSERT_TRUE(script().allAnswered());
    QFile csv("claim.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n");
    // Splitting keeps an empty last piece when the text ends in a line end, and that piece counts
    // towards the four. The claimed item is in the second line, after the heading.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("\"TRV-2\",\"Piano\"")) << lines[1].toStdString();
    // Claiming an item does not mark it gone: Piano stays in the list.
    EXPECT_EQ(rows(), (QStringList{"Lamp (Den)", "Piano (Den)", "Sofa (Den)"}));
}

// Warranties about to end are told once a day at open, unless the notice is turned off.
TEST_F(WorthTest, WarrantiesEndingAreToldOnceADayAtOpen) {
    QDateTime now(QDate(2026, 6, 15), QTime(9, 0));
    // The clock reads the local variable by reference, so changing now moves the program's day. It
    // is reset at the end, before the variable goes out of scope.
    StdTime::setNow([&now] { return now; });
    writeHome({"Sofa"});
    {
        // The inner block ends this record and file before the window opens the same file.
        ItemRecord r;
        ItemFile file(r);
        file.setName("Items.trv");
        EXPECT_TRUE(succeeded(file.open()));
        const long today = day(2026, 6, 15);
        // The cases sit around the 30-day limit. Lamp ends on day 30 and is told, Piano on day 31
        // is one day too far, and Sofa ends in 5 days but is sold and does not count. That makes
        // one warranty on the first day.
        for (const auto& [time, ends, status] :
             {std::tuple{1, today + 30, int(ItemStatus::InTheHome)},
              std::tuple{2, today + 31, int(ItemStatus::Lent)},
              std::tuple{3, today + 5, int(ItemStatus::Sold)}}) {
            WorthRow w{{81000, time}};
            w.warrantyEnds = std::int32_t(ends);
            // The row is written whole, so Sofa's sold status is given again here.
            w.status = status;
            ASSERT_TRUE(writeWorth(file.file(), w));
        }
    }
    // The notice comes up while the window is starting, so its answers are queued by the function
    // handed to start(). Yes leads on to the report and its page choice.
    start([] {
        script().expectMessage("Warranties Ending", Modal::Yes);
        script().expectWindow("Generating Report");
        script().expectWindow("Choose Pages to Print",
                              [](QDialog&) { return int(QDialog::Rejected); });
    });
    ASSERT_TRUE(script().allAnswered());
    EXPECT_TRUE(script().lastMessage().text.startsWith("1 warranty ends within 30 days."));
    window.reset();
    // Told: the same day says nothing more.
    start();
    // Messages are counted across restarts, so a count still at 1 means this start said nothing.
    EXPECT_EQ(script().messages().size(), 1u);
    window.reset();
    // Two days on, Lamp has 28 days left and Piano 29, so both are told; Sofa is still left out.
    now = now.addDays(2);
    start([] { script().expectMessage("Warranties Ending", Modal::No); });
    EXPECT_TRUE(script().lastMessage().text.startsWith("2 warranties end within 30 days."));
    window->menuItem(Feq::TELLWARRANTIES)->trigger();
    window.reset();
    // A new day would bring the notice again. The count staying at 2 shows that turning it off
    // outlasted the restart.
    now = now.addDays(1);
    start();
    EXPECT_EQ(script().messages().size(), 2u);
    EXPECT_FALSE(window->menuItem(Feq::TELLWARRANTIES)->isChecked());
    StdTime::setNow({});
}

// A room's check steps through its items: S marks one seen today, K skips it, and the
// items not seen are listed at the end and can be printed; each mark is undone on its own.
TEST_F(WorthTest, CheckingARoomMarksTheItemsSeenAndListsTheOthers) {
    QDateTime now(QDate(2026, 6, 15), QTime(9, 0));
    StdTime::setNow([&now] { return now; });
    // With Sofa sold, the Den has two items left to check, Lamp and then Piano.
    writeHome({"Sofa"});
    start();
    script().expectWindow("Check a Room", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QComboBox*>(RoomCheckFeq::ROOM)->currentText(), "Den");
        d.findChild<QPushButton*>(RoomCheckFeq::START)->click();
        return d.result();
    });
    QStringList notSeen;
    script().expectWindow("Checking Den", [&](QDialog& d) {
        // Looks the label up afresh at each call, since a mark or a skip moves the window on to
        // the next item.
        const auto shown = [&] { return d.findChild<QLabel*>(RoomCheckFeq::ITEM)->text(); };
        auto* seen = d.findChild<QPushButton*>(RoomCheckFeq::SEEN);
        auto* skip = d.findChild<QPushButton*>(RoomCheckFeq::SKIP);
        // One key each, as the window is used.
        EXPECT_EQ(seen->shortcut(), QKeySequence("S"));
        EXPECT_EQ(skip->shortcut(), QKeySequence("K"));
        EXPECT_EQ(shown(), "Lamp");
        seen->click();
        EXPECT_EQ(shown(), "Piano");
        skip->click();
        // Piano was the last item, so the skip has ended the round and the list of items not seen
        // is filled.
        auto* list = d.findChild<QListWidget*>(RoomCheckFeq::NOTSEEN);
        for (int i = 0; i < list->count(); ++i)
            notSeen << list->item(i)->text();
        // Queued from inside the answer, because Print opens these windows while the check is
        // still open.
        script().expectWindow("Generating Report");
        script().expectWindow("Choose Pages to Print",
                              [](QDialog&) { return int(QDialog::Rejected); });
        d.findChild<QPushButton*>(RoomCheckFeq::PRINT)->click();
        d.findChild<QPushButton*>(RoomCheckFeq::CLOSE)->click();
        return d.result();
    });
    choose(Feq::CHECKROOM);
    ASSERT_TRUE(script().allAnswered());
    // The sold sofa is no part of the check.
    EXPECT_EQ(notSeen, QStringList{"Piano"});
    EXPECT_EQ(worthIn(*window, {81000, 1}).lastSeen, day(2026, 6, 15));
    // Skipping writes no date, so Piano stays at 0, the value for never seen.
    EXPECT_EQ(worthIn(*window, {81000, 2}).lastSeen, 0);
    // One undo is enough to clear Lamp's mark, which it could not do if the later skip had made a
    // step of its own.
    choose(Feq::ZEPHUNDO);
    EXPECT_EQ(worthIn(*window, {81000, 1}), (WorthRow{{81000, 1}}));
    StdTime::setNow({});
}

// A blank text is accepted as 0, no date, so a field can be emptied; a text that is no date gives
// no value at all. February 30 is refused, and so is a year of two digits.
TEST(WorthDates, AreTakenAsMonthDayYearOrYearMonthDay) {
    EXPECT_EQ(dayOfText(" "), 0);
    EXPECT_EQ(dayOfText("3/4/2026"), day(2026, 3, 4));
    EXPECT_EQ(dayOfText("03/04/2026"), day(2026, 3, 4));
    EXPECT_EQ(dayOfText("2026-03-04"), day(2026, 3, 4));
    EXPECT_EQ(dayOfText("2/30/2026"), std::nullopt);
    EXPECT_EQ(dayOfText("3/4/26"), std::nullopt);
}
} // namespace
