#include "mainwindowfixture.h"
#include "numbereditems.h"
#include "platform/stdtime.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
QString statusOf(const Orvanta& window) {
    return window.findChild<QLabel*>("ITEMNUMBER")->text();
}

// The status bar shows the number of the item shown: a new one's once it is saved, and
// every later version of it and an undo keep it.
TEST_F(MainWindowTest, TheStatusBarShowsTheShownItemsNumber) {
    writeNumberedItems("Items.trv", 2, [](ItemRecord& r, int i) {
        r.title = i == 1 ? "Lamp" : "Chair";
        r.createdDate = 81000;
        r.createdTime = i;
    });
    rememberItemFile("Items.trv");
    // Each new item is made a second after the last, as by a user's hand: items made in the
    // same hundredth of a second would share their created stamps.
    QDateTime at(QDate(2026, 12, 1), QTime(9, 0));
    StdTime::setNow([&at] { return at = at.addSecs(1); });
    start();
    ASSERT_EQ(rows(), (QStringList{"Chair ()", "Lamp ()"}));
    EXPECT_EQ(statusOf(*window), "Item number TRV-2");
    clickRow(2);
    EXPECT_EQ(statusOf(*window), "Item number TRV-1");
    press(Feq::NEW);
    EXPECT_EQ(statusOf(*window), "");
    typeInto(Feq::MOV_TITLE, "Rake");
    press(Feq::SAVE);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Rake");
    EXPECT_EQ(statusOf(*window), "Item number TRV-3");
    // A duplicate is an item of its own once saved; an undone change keeps the number.
    press(Feq::DUPLICATE);
    EXPECT_EQ(statusOf(*window), "");
    typeInto(Feq::MOV_TITLE, "Garden rake");
    press(Feq::SAVE);
    EXPECT_EQ(statusOf(*window), "Item number TRV-4");
    typeInto(Feq::MOV_TITLE, "Old rake");
    press(Feq::SAVE);
    EXPECT_EQ(statusOf(*window), "Item number TRV-4");
    press(Feq::UNDO);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Garden rake");
    EXPECT_EQ(statusOf(*window), "Item number TRV-4");
}
// Items "Item A" to "Item M", numbered 1 to 13, Item C in the category Garden. Their created
// times hold no "12", so only a number can find Item L by it.
void writeLetteredItems() {
    writeNumberedItems("Items.trv", 13, [](ItemRecord& r, int i) {
        r.title = QString("Item %1").arg(QChar('A' + i - 1));
        r.category = i == 3 ? "Garden" : "";
        r.createdDate = 81000;
        r.createdTime = i * 7;
    });
    rememberItemFile("Items.trv");
}

// Types into the window as a code scanner does: the code, then Enter.
void scanInto(const QString& code) {
    script().expectWindow("Go to Item Number", [code](QDialog& d) {
        auto* entry = d.findChild<QLineEdit*>("NUMBER");
        EXPECT_EQ(d.focusWidget(), entry);
        // Shown, as its Enter presses the default button only then.
        d.show();
        QTest::keyClicks(entry, code);
        QTest::keyClick(entry, Qt::Key_Return);
        return d.result();
    });
}

TEST_F(MainWindowTest, GoToItemNumberShowsTheItemAScannedCodeNames) {
    writeLetteredItems();
    start();
    clickTab(1);
    ASSERT_EQ(rows(), QStringList{"Item C ()"});
    const std::pair<QString, QString> cases[] = {
        {"TRV-12", "Item L"}, {"trv-3", "Item C"}, {" 1 ", "Item A"}, {"TRV-13", "Item M"}};
    for (const auto& [code, title] : cases) {
        scanInto(code);
        choose(Feq::GOTOITEMNUMBER);
        EXPECT_EQ(fieldText(Feq::MOV_TITLE), title) << code.toStdString();
        EXPECT_EQ(statusOf(*window),
                  "Item number " + code.trimmed().toUpper().replace("TRV-", "").prepend("TRV-"))
            << code.toStdString();
    }
}

TEST_F(MainWindowTest, GoToANumberNoItemHasOrNoNumberIsTold) {
    writeLetteredItems();
    start();
    clickRow(2);
    const std::pair<QString, QString> cases[] = {
        {"TRV-99", "No item has the number TRV-99."},
        {"TRV-1x", "\"TRV-1x\" is no item number. An item number is written as on its label, "
                   "such as TRV-123, or as its digits alone."},
        {"0", "\"0\" is no item number. An item number is written as on its label, such as "
              "TRV-123, or as its digits alone."},
    };
    for (const auto& [code, told] : cases) {
        scanInto(code);
        script().expectMessage("Go to Item Number");
        choose(Feq::GOTOITEMNUMBER);
        EXPECT_EQ(script().lastMessage().text, told);
        EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Item B") << code.toStdString();
    }
}

TEST_F(MainWindowTest, EveryMenuShortcutOfTheWindowIsItsOwn) {
    start();
    EXPECT_EQ(window->menuItem(Feq::GOTOITEMNUMBER)->shortcut(), QKeySequence("Ctrl+J"));
    std::map<QString, QString> taken;
    for (const QAction* action : window->findChildren<QAction*>()) {
        if (action->shortcut().isEmpty())
            continue;
        const QString key = action->shortcut().toString();
        EXPECT_FALSE(taken.count(key)) << key.toStdString() << ": " << action->text().toStdString()
                                       << " and " << taken[key].toStdString();
        taken[key] = action->text();
    }
}

TEST_F(MainWindowTest, FindMatchesAnItemNumberOnlyWrittenWithItsPrefix) {
    writeLetteredItems();
    start();
    const auto find = [&](const QString& text, bool foundNone = false) {
        script().expectWindow("Find Matching Entries", [text](QDialog& d) {
            d.findChild<QLineEdit*>("FINDSTRING")->setText(text);
            d.findChild<QCheckBox*>("IGNORECASE")->setChecked(true);
            d.findChild<QPushButton*>("OK")->click();
            return d.result();
        });
        if (foundNone)
            script().expectMessage("Find Matching Item Entries");
        press(Feq::FIND);
    };
    for (const auto& [text, found] :
         {std::pair{"TRV-12", "Item L ()"}, std::pair{"trv-1", "Item A ()"}}) {
        find(text);
        EXPECT_EQ(rows(), QStringList{found}) << text;
        clickTab(0);
    }
    find("12", true);
    EXPECT_EQ(script().lastMessage().text, "No Matching Items Were Found");
}
} // namespace
