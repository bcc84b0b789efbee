#include "mainwindowfixture.h"
#include "numbereditems.h"
#include "platform/stdtime.h"

#include <QDateTime>
#include <QLabel>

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
} // namespace
