#include "mainwindowfixture.h"
#include "numbereditems.h"

#include <QLabel>

namespace {
QString statusOf(const Orvanta& window) {
    return window.findChild<QLabel*>("ITEMNUMBER")->text();
}

// The status bar shows the number of the item shown: a new one's once it is saved.
TEST_F(MainWindowTest, TheStatusBarShowsTheShownItemsNumber) {
    writeNumberedItems("Items.trv", 2, [](ItemRecord& r, int i) {
        r.TITLE = i == 1 ? "Lamp" : "Chair";
        r.CREATEDDATE = 81000;
        r.CREATEDTIME = i;
    });
    rememberItemFile("Items.trv");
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
}
} // namespace
