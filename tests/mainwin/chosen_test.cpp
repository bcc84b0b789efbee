/*
 * Checks work on several chosen items at once: choosing them by mouse, key and menu, then
 * changing, deleting, undoing and printing them. It also covers adding a next item from the last
 * one and the values offered while typing. The fixture starts the window on five filled items,
 * chooses rows by title and queues the answers to dialogs. Results are read back from the file and
 * compared with a snapshot taken before the change, so that a field lost on the way shows up. The
 * last test works on the file directly, without a window.
 */
#include "mainwindowfixture.h"
#include "succeeded.h"

#include "mainwin/browselist.h"
#include "mainwin/changechosenwindow.h"
#include "mainwin/chosenchanges.h"
#include "platform/stdtime.h"
#include "reports/insurance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>

#include <map>

namespace {
// Items with every kind of field filled, values 100.00, 200.00, ... in title order.
std::vector<ItemRecord> householdItems() {
    const char* titles[] = {"Armchair", "Bookcase", "Clock", "Desk", "Easel"};
    // One brand appears twice and in lower case, which lets the test of the offered brands check
    // both that repeats are dropped and that case is ignored in sorting.
    const char* brands[] = {"Oakline", "birchwood", "Ashford", "birchwood", "Cedar"};
    std::vector<ItemRecord> items;
    int n = 0;
    for (const char* title : titles) {
        ItemRecord r;
        r.title = QString::fromLatin1(title);
        // Even numbers are Decor and odd ones Furniture, so Armchair, Clock and Easel share a
        // category.
        r.category = n % 2 ? QStringLiteral("Furniture") : QStringLiteral("Decor");
        r.room = QStringLiteral("Room %1").arg(n);
        r.location = QStringLiteral("Shelf %1").arg(n);
        r.brand = QString::fromLatin1(brands[n]);
        r.store = QStringLiteral("Store %1").arg(n);
        r.heir = QStringLiteral("Heir %1").arg(n);
        r.condition = QStringLiteral("Good");
        r.insured = QStringLiteral("Yes");
        r.warranty = QStringLiteral("2 years");
        r.custom1 = QStringLiteral("One %1").arg(n);
        r.custom2 = QStringLiteral("Two %1").arg(n);
        // The dates run from 1 to 5 January 2020; Clock, with n = 2, gets 3 January.
        r.buyDate = QString::number(StdTime::dayNumber(QDate(2020, 1, 1 + n)));
        // Amounts are in hundredths: Clock gets 10000 * 3 = 30000, which is 300.00. The sums
        // expected under the list rest on these values.
        r.value = Amount::fromHundredths(10000 * (n + 1));
        r.buyPrice = Amount::fromHundredths(5000 * (n + 1));
        r.history = QStringLiteral("Bought at the fair");
        // Each item gets its own creation date and time, so that no two items share them.
        r.createdDate = 80000 + n;
        r.createdTime = 100 + n;
        r.changedDate = r.createdDate;
        r.changedTime = r.createdTime;
        // The keys are built from the record, so this comes after its fields are filled.
        buildKeys(r);
        items.push_back(r);
        ++n;
    }
    return items;
}

// The file reads and writes through the record r it was made with, so each item is copied into r
// before add(). The file has to be created before it can be opened.
void writeRecords(const QString& name, const std::vector<ItemRecord>& items) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    for (const ItemRecord& item : items) {
        r = item;
        EXPECT_TRUE(succeeded(file.add()));
    }
    file.close();
}

// The live items of a file by title.
std::map<QString, ItemRecord> liveItems(const QString& name) {
    std::map<QString, ItemRecord> out;
    const std::vector<ItemRecord> records = recordsOf(name);
    // The first record is passed over, as it is none of the items written by the tests. Titles are
    // the keys of the map, so two live items of the same title would become one; the titles used
    // here all differ.
    for (std::size_t i = 1; i < records.size(); ++i)
        if (records[i].deleted == 0)
            out[records[i].title.trimmed()] = records[i];
    return out;
}

class ChosenItemsTest : public MainWindowTest {
public:
    // These two are public because the functions in the table of places are not members and could
    // not reach the protected ones.
    Orvanta& shown() { return *window; }
    void settleDown() { settle(); }

protected:
    void startWithHousehold() {
        writeRecords("Items.trv", householdItems());
        rememberItemFile("Items.trv");
        start();
    }
    // Rows count from 1 here and from 0 in the model. The click goes to the viewport because
    // visualRect() gives its coordinates, not those of the list's frame.
    void clickWith(int row, Qt::KeyboardModifiers modifiers) {
        BrowseList* list = window->list();
        const QRect r = list->visualRect(list->model()->index(row - 1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, r.center());
        settle();
    }
    // Ctrl+clicks the rows of the titles, the first one clicked alone.
    void chooseTitles(const QStringList& titles) {
        bool first = true;
        for (const QString& title : titles) {
            // "Clock (Hall)" in title order, "Hall (Clock)" in room order.
            const int row = int(rows().indexOf(QRegularExpression("^" + title + " \\(.*|.*\\(" +
                                                                  title + "\\)$"))) +
                            1;
            // indexOf() gives -1 for a title that is not listed, which the + 1 turns into 0, never
            // a valid row.
            ASSERT_GT(row, 0) << title.toStdString();
            // The plain first click drops whatever was chosen before; the Ctrl+clicks then add to
            // it.
            clickWith(row, first ? Qt::NoModifier : Qt::ControlModifier);
            first = false;
        }
    }
    // A hidden line counts as empty text, whatever it last said. isVisibleTo() asks about the line
    // itself, so the answer does not depend on the window being on screen.
    QString chosenLine() const {
        auto* line = window->findChild<QLabel*>("CHOSENLINE");
        return line->isVisibleTo(window.get()) ? line->text() : QString();
    }
    // The titles of the items the window says are chosen, in text order.
    QStringList chosenTitles() const {
        // Chosen items are matched with the file by identity, not by row or text, so this still
        // works after a change has written new versions or the list has been sorted differently.
        QStringList titles;
        for (const ItemIdentity& identity : window->chosenItems())
            for (const auto& [title, item] : liveItems("Items.trv"))
                if (identityOf(item) == identity)
                    titles << title;
        titles.sort();
        return titles;
    }
    // Answers the window of a change of many, ticking the fields by typing into them.
    static void answerChange(const std::map<int, QString>& typed) {
        // The handler keeps its own copy of the typed values, because it runs later, when the
        // dialog opens.
        script().expectWindow(changeChosenCaption, [typed](QDialog& d) {
            for (const auto& [column, text] : typed) {
                // A field is either a combo box, whose inner line edit takes the keys, or a plain
                // line edit.
                auto* edit = d.findChild<QWidget*>(ChangeChosenFeq::TEXT.arg(column));
                QLineEdit* line = qobject_cast<QComboBox*>(edit)
                                      ? static_cast<QComboBox*>(edit)->lineEdit()
                                      : static_cast<QLineEdit*>(edit);
                line->setFocus();
                // The old text is selected so that the typing replaces it instead of adding to it.
                line->selectAll();
                QTest::keyClicks(line, text);
                // The test never clicks the tick itself; typing must have set it, or the field
                // would be left out of the change.
                EXPECT_TRUE(
                    d.findChild<QCheckBox*>(ChangeChosenFeq::TICK.arg(column))->isChecked());
            }
            d.findChild<QPushButton*>(ChangeChosenFeq::CHANGE)->click();
            return d.result();
        });
    }
};

// Declared ahead because the cases hold functions that take the fixture, while the fixture derives
// from a template on the case type.
class Choosing;
struct ChoosingCase {
    const char* name;
    std::function<void(Choosing&)> choose;
    QStringList chosen;
    QString line;
};
void PrintTo(const ChoosingCase& c, std::ostream* os) {
    *os << c.name;
}

// The using lines make inherited helpers public here, so that the functions in the case table can
// call them on the fixture.
class Choosing : public ChosenItemsTest, public testing::WithParamInterface<ChoosingCase> {
public:
    using ChosenItemsTest::clickWith;
    using MainWindowTest::choose;
    using MainWindowTest::clickRow;
    void shiftDown() {
        QTest::keyClick(window->list(), Qt::Key_Down, Qt::ShiftModifier);
        settle();
    }
};

TEST_P(Choosing, TheLineUnderTheListCountsTheChosenItemsAndTheirValue) {
    startWithHousehold();
    GetParam().choose(*this);
    EXPECT_EQ(chosenTitles(), GetParam().chosen);
    EXPECT_EQ(chosenLine(), GetParam().line);
}

// Three cases add up to the same $900.00: 100 + 300 + 500, 200 + 300 + 400 and 400 + 500. The
// titles and the count tell them apart. A single chosen item leaves the line hidden, hence the
// empty text.
INSTANTIATE_TEST_SUITE_P(
    By, Choosing,
    testing::Values(
        ChoosingCase{"OneClick", [](Choosing& test) { test.clickRow(3); }, {"Clock"}, ""},
        ChoosingCase{"CtrlClick",
                     [](Choosing& test) {
                         test.clickRow(1);
                         test.clickWith(3, Qt::ControlModifier);
                         test.clickWith(5, Qt::ControlModifier);
                     },
                     {"Armchair", "Clock", "Easel"},
                     "3 items chosen, value $900.00"},
        ChoosingCase{"ShiftClick",
                     [](Choosing& test) {
                         test.clickRow(2);
                         test.clickWith(4, Qt::ShiftModifier);
                     },
                     {"Bookcase", "Clock", "Desk"},
                     "3 items chosen, value $900.00"},
        ChoosingCase{"ShiftDown",
                     [](Choosing& test) {
                         test.clickRow(4);
                         test.shiftDown();
                     },
                     {"Desk", "Easel"},
                     "2 items chosen, value $900.00"},
        ChoosingCase{"ChooseAll",
                     [](Choosing& test) { test.choose(Feq::CHOOSEALL); },
                     {"Armchair", "Bookcase", "Clock", "Desk", "Easel"},
                     "5 items chosen, value $1,500.00"}),
    [](const testing::TestParamInfo<ChoosingCase>& paramInfo) { return paramInfo.param.name; });

TEST_F(ChosenItemsTest, CtrlShiftAChoosesEveryRowAndCtrlAStaysSaveAs) {
    startWithHousehold();
    window->list()->setFocus();
    QTest::keyClick(window->list(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(chosenTitles().size(), 5);
    script().expectFile("Save Trovella File As ...", "");
    // Qt's item views select all rows on Ctrl+A by default. If the list took the key, the queued
    // file dialog would stay unanswered.
    QTest::keyClick(window->list(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(script().allAnswered());
}
// Equal sizes together with each expected title being present mean that neither side has an extra
// item. The ASSERT on the title comes before at(), which would throw for a missing one.
void expectSameItems(const std::map<QString, ItemRecord>& now,
                     const std::map<QString, ItemRecord>& expected) {
    ASSERT_EQ(now.size(), expected.size());
    for (const auto& [title, item] : expected) {
        ASSERT_TRUE(now.count(title)) << title.toStdString();
        EXPECT_TRUE(now.at(title) == item) << title.toStdString();
    }
}

// A place in the window from which the same change is made: go leads there after the start.
struct Where {
    const char* name;
    std::function<void(ChosenItemsTest&)> go;
    bool undoWaits; // Undo is off until the tab is left
};
void PrintTo(const Where& w, std::ostream* os) {
    *os << w.name;
}

class ChangingChosen : public ChosenItemsTest, public testing::WithParamInterface<Where> {};

// The expected state is the snapshot with four fields replaced in the three chosen items, so
// Bookcase and Desk and the fields not ticked must come through untouched. The undo is then
// compared with the snapshot itself, change times included.
TEST_P(ChangingChosen, SavesEachAsANewVersionAndOneUndoPutsEveryFieldBack) {
    startWithHousehold();
    GetParam().go(*this);
    const std::map<QString, ItemRecord> before = liveItems("Items.trv");
    const QStringList chosen{"Armchair", "Clock", "Easel"};
    chooseTitles(chosen);
    // The date is typed month first, the order in use here, and is stored as the day number of 15
    // March 2021.
    answerChange({{ItemField::Room, "Garage"},
                  {ItemField::Heir, "Nora"},
                  {ItemField::Custom2, "Boxed"},
                  {ItemField::BuyDate, "3/15/2021"}});
    choose(Feq::CHANGECHOSEN);
    ASSERT_TRUE(script().allAnswered());

    const std::map<QString, ItemRecord> after = liveItems("Items.trv");
    std::map<QString, ItemRecord> expected = before;
    for (const QString& title : chosen) {
        ItemRecord& item = expected[title];
        item.room = QStringLiteral("Garage");
        item.heir = QStringLiteral("Nora");
        item.custom2 = QStringLiteral("Boxed");
        item.buyDate = QString::number(StdTime::dayNumber(QDate(2021, 3, 15)));
        buildKeys(item);
        // The time of the save cannot be known beforehand, so it is taken from the file and then
        // only checked to differ from the old one.
        item.changedDate = after.at(title).changedDate;
        item.changedTime = after.at(title).changedTime;
        EXPECT_FALSE(item.changedDate == before.at(title).changedDate &&
                     item.changedTime == before.at(title).changedTime);
    }
    expectSameItems(after, expected);
    // Each old version is kept, marked deleted, as a single save keeps it.
    EXPECT_EQ(recordsOf("Items.trv").size(), 1 + 5 + 3u);
    EXPECT_EQ(chosenTitles(), chosen);
    EXPECT_EQ(chosenLine(), "3 items chosen, value $900.00");
    // The fields must show the new version as well. MOV_ARTIST is the control that shows the room.
    EXPECT_EQ(fieldText(Feq::MOV_ARTIST), "Garage");

    if (GetParam().undoWaits) {
        // The choice to undo is there but switched off on this tab; going to tab 0 makes it
        // available.
        EXPECT_FALSE(window->controlEnabled(Feq::ZEPHUNDO));
        clickTab(0);
    }
    choose(Feq::ZEPHUNDO);
    expectSameItems(liveItems("Items.trv"), before);
    EXPECT_EQ(rows().size(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    On, ChangingChosen,
    testing::Values(Where{"TheAllTab", [](ChosenItemsTest&) {}, false},
                    Where{"TheRoomOrder",
                          [](ChosenItemsTest& test) {
                              // Sorting by room turns the row text around, which is why
                              // chooseTitles() accepts both forms.
                              test.shown().findChild<QCheckBox*>("LISTBYSTARS")->click();
                              test.settleDown();
                          },
                          false},
                    Where{"TheFindTab",
                          [](ChosenItemsTest& test) {
                              // Each location starts with "Shelf", so the search finds all five
                              // items and the same three can be chosen on its tab.
                              script().expectWindow("Find Matching Entries", [](QDialog& d) {
                                  d.findChild<QLineEdit*>()->setText("Shelf");
                                  d.findChild<QPushButton*>("OK")->click();
                                  return d.result();
                              });
                              test.shown().menuItem(Feq::ZEPHFIND)->trigger();
                              test.settleDown();
                          },
                          true}),
    [](const testing::TestParamInfo<Where>& paramInfo) { return paramInfo.param.name; });

TEST_F(ChosenItemsTest, DeleteOfManyAsksOnceNamingTheCountAndOneUndoBringsThemAllBack) {
    startWithHousehold();
    const std::map<QString, ItemRecord> before = liveItems("Items.trv");
    chooseTitles({"Bookcase", "Clock", "Desk"});
    // The first answer is No, which must leave all five rows; only the second round deletes.
    script().expectMessage("Delete Chosen Items", Modal::No);
    press(Feq::DELETE);
    EXPECT_EQ(script().lastMessage().text, "Delete the 3 chosen items?");
    EXPECT_EQ(rows().size(), 5);

    script().expectMessage("Delete Chosen Items", Modal::Yes);
    press(Feq::DELETE);
    EXPECT_EQ(rows(), QStringList({"Armchair (Room 0)", "Easel (Room 4)"}));
    EXPECT_EQ(liveItems("Items.trv").size(), 2u);
    choose(Feq::ZEPHUNDO);
    expectSameItems(liveItems("Items.trv"), before);
    EXPECT_EQ(rows().size(), 5);
    // The undo brings back the choice along with the items, so the user can go on with the same
    // three.
    EXPECT_EQ(chosenTitles(), QStringList({"Bookcase", "Clock", "Desk"}));
    EXPECT_EQ(chosenLine(), "3 items chosen, value $900.00");
}
TEST_F(ChosenItemsTest, SaveAndAddAnotherKeepsWhereTheNextItemIsAndWhoGetsIt) {
    startWithHousehold();
    clickRow(3);
    typeInto(Feq::MOV_LOCATION, "Acme");
    choose(Feq::SAVEANDADD);
    EXPECT_EQ(liveItems("Items.trv").at("Clock").brand.trimmed(), "Acme");
    // Clock is the item with n = 2. What tells where an item is, where it came from and who gets
    // it carries over, while what describes the single item starts empty. The control names do not
    // match their contents: MOV_LOCATION holds the brand, MOV_LENTTO the location, MOV_RATING the
    // store, MOV_ENGINEER the heir and MOV_LENDDATE the purchase date.
    const std::map<int, QString> kept = {
        {Feq::MOV_TITLE, ""},
        {Feq::MOV_ARTIST, "Room 2"},
        {Feq::MOV_CATEGORY, "Decor"},
        {Feq::MOV_LENTTO, "Shelf 2"},
        {Feq::MOV_RATING, "Store 2"},
        {Feq::MOV_ENGINEER, "Heir 2"},
        {Feq::MOV_LENDDATE, "01/03/2020"},
        {Feq::MOV_LOCATION, ""},
        {Feq::MOV_CONDITION, ""},
        {Feq::MOV_CUSTOM1, ""},
        {Feq::MOV_VALUE, ""},
    };
    for (const auto& [control, text] : kept)
        EXPECT_EQ(fieldText(control), text) << control;
    typeInto(Feq::MOV_TITLE, "Vase");
    press(Feq::SAVE);
    // Reading the new item from the file shows that the values carried over were saved with it and
    // not merely displayed.
    const ItemRecord vase = liveItems("Items.trv").at("Vase");
    EXPECT_EQ(vase.room.trimmed(), "Room 2");
    EXPECT_EQ(vase.heir.trimmed(), "Heir 2");
    EXPECT_EQ(vase.buyDate.trimmed(), QString::number(StdTime::dayNumber(QDate(2020, 1, 3))));
    EXPECT_TRUE(vase.brand.isBlank());
}

TEST_F(ChosenItemsTest, TheBrandOffersTheBrandsInUseOnceEachInTextOrder) {
    startWithHousehold();
    QLineEdit* brand = edit(Feq::MOV_LOCATION);
    ASSERT_TRUE(brand->completer());
    // The click on the title first takes the focus away, so that the brand field is entered afresh
    // before its list is read. Without it a second call would find the field still in focus.
    const auto offered = [&] {
        QTest::mouseClick(edit(Feq::MOV_TITLE), Qt::LeftButton);
        QTest::mouseClick(brand, Qt::LeftButton);
        settle();
        return static_cast<QStringListModel*>(brand->completer()->model())->stringList();
    };
    // Five items give four brands, as birchwood is used twice. It stands between Ashford and Cedar
    // because case is ignored; by character code it would come last.
    EXPECT_EQ(offered(), QStringList({"Ashford", "birchwood", "Cedar", "Oakline"}));
    brand->selectAll();
    QTest::keyClicks(brand, "Zeta");
    press(Feq::SAVE);
    // Armchair's Oakline is in use no more.
    EXPECT_EQ(offered(), QStringList({"Ashford", "birchwood", "Cedar", "Zeta"}));
    for (int control : {Feq::MOV_RATING, Feq::MOV_LENTTO, Feq::MOV_ENGINEER, Feq::MOV_CONDITION})
        EXPECT_TRUE(edit(control)->completer()) << control;
    EXPECT_FALSE(edit(Feq::MOV_TITLE)->completer());
}
// The insurance inventory of the chosen items only: the cover, the summary and a page each.
TEST_F(ChosenItemsTest, TheInsuranceInventoryPrintsTheChosenItemsOnlyWhenAskedTo) {
    startWithHousehold();
    // The cover and the summary are two pages, so two chosen items give 2 + 2 = 4 pages and the
    // whole file 2 + 5 = 7.
    const std::pair<bool, QString> cases[] = {{true, "Page 1 of 4"}, {false, "Page 1 of 7"}};
    for (const auto& [chosenOnly, pages] : cases) {
        chooseTitles({"Armchair", "Clock"});
        // The value is copied under a new name because C++17 does not let a lambda capture a
        // structured binding.
        script().expectWindow("Insurance Inventory Options", [only = chosenOnly](QDialog& d) {
            auto* box = d.findChild<QCheckBox*>(InsuranceFeq::CHOSENONLY);
            // The & marks the shortcut letter of the box and is part of its text.
            EXPECT_EQ(box->text(), "Only the 2 items &chosen in the list");
            box->setChecked(only);
            d.findChild<QPushButton*>(InsuranceFeq::OK)->click();
            return d.result();
        });
        // The windows come in this order: options, progress, choice of pages, preview. The page
        // count is read from the preview, which is then closed without printing.
        script().expectWindow("Generating Insurance Inventory");
        script().expectWindow("Choose Pages to Print", [](QDialog& d) {
            d.findChild<QPushButton*>("OK")->click();
            return int(QDialog::Accepted);
        });
        QString shown;
        script().expectWindow("Report Preview", [&shown](QDialog& d) {
            shown = d.findChild<QLabel*>("zone2")->text();
            d.reject();
            return int(QDialog::Rejected);
        });
        choose(Feq::INSURANCEREPORT);
        EXPECT_EQ(shown, pages) << chosenOnly;
    }
    // One item chosen is no choice of many: the window does not offer it.
    clickRow(2);
    script().expectWindow("Insurance Inventory Options", [](QDialog& d) {
        EXPECT_FALSE(d.findChild<QCheckBox*>(InsuranceFeq::CHOSENONLY));
        d.findChild<QPushButton*>(InsuranceFeq::CANCEL)->click();
        return d.result();
    });
    choose(Feq::INSURANCEREPORT);
}
// A change of many is all or nothing: an item that is no longer live, as another window of
// the program may have left it, stops it before anything is written.
TEST(ChangeOfMany, AnItemNoLongerLiveLeavesEveryItemAsItWas) {
    writeRecords("Items.trv", householdItems());
    ItemRecord r;
    ItemFile file(r);
    file.setName("Items.trv");
    EXPECT_TRUE(succeeded(file.open()));
    // get() reads the record into r, and put() writes r back in its place, so position 5 becomes a
    // deleted record without a new version being added.
    EXPECT_TRUE(succeeded(file.get(5)));
    r.deleted = 1;
    EXPECT_TRUE(succeeded(file.put()));
    const std::vector<ItemRecord> before = recordsOf("Items.trv");
    // The dead position comes last on purpose. An operation that wrote as it went would already
    // have changed 2 and 3 by the time it failed.
    const std::vector<std::int64_t> positions{2, 3, 5};
    const std::pair<const char*, std::function<Result()>> operations[] = {
        {"change",
         [&] {
             ManyChanged changed;
             const Result done =
                 changeItems(file.file(), positions, {{ItemField::Room, "Loft"}}, changed);
             // A failed change must report no steps, or a later undo would try to take back
             // something that never happened.
             EXPECT_TRUE(changed.steps.empty());
             return done;
         }},
        {"delete",
         [&] {
             ManyChanged changed;
             return deleteItems(file.file(), positions, changed);
         }},
        {"undo",
         [&] {
             std::vector<LiveVersion> restored;
             // Position 2 is live: it has no deleted version to bring back.
             return undoSteps(file.file(), {{5, 0}, {2, 0}}, restored);
         }},
    };
    for (const auto& [name, operation] : operations) {
        // The operations run one after another on the same open file, so each also relies on the
        // one before having left nothing behind.
        EXPECT_EQ(operation().code(), ErrorCode::RecordNotFound) << name;
        const std::vector<ItemRecord> after = recordsOf("Items.trv");
        // The size shows whether a version was added, the loop whether a record was altered. The
        // ASSERT also keeps the index within both lists.
        ASSERT_EQ(after.size(), before.size()) << name;
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_TRUE(after[i] == before[i]) << name << " record " << i;
    }
    file.close();
}
} // namespace
