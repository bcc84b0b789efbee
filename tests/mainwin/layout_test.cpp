#include "mainwindowfixture.h"

#include "platform/ui/dialogunits.h"

namespace {
QRect unitsOf(Orvanta& w, int control) {
    const DialogUnits u(w.font());
    const QRect px = w.control(control)->geometry();
    // Back from pixels; exact for the values the layout set.
    for (int x = 0; x < 800; ++x)
        if (u.x(x) == px.x())
            for (int y = 0; y < 800; ++y)
                if (u.y(y) == px.y())
                    return QRect(x, y, u.unitsX(px.width()), px.height());
    return {};
}

TEST_F(MainWindowTest, AWindowOf429UnitsKeepsTheDesignLayout) {
    start();
    Orvanta fresh;
    fresh.arrangeForWidth(429);
    EXPECT_FALSE(fresh.largeLayout());
    EXPECT_EQ(unitsOf(fresh, Feq::ZEPHLIST).topLeft(), QPoint(9, 21));
}

TEST_F(MainWindowTest, AWindowOf430UnitsSpreadsTheControls) {
    start();
    Orvanta fresh;
    fresh.arrangeForWidth(430);
    EXPECT_TRUE(fresh.largeLayout());
    const DialogUnits u(fresh.font());
    EXPECT_EQ(fresh.control(Feq::SHEET)->geometry(), u.rect(4, 4, 646, 385));
    EXPECT_EQ(fresh.control(Feq::ZEPHLIST)->geometry(), u.rect(13, 32, 286, 232));
    EXPECT_EQ(fresh.control(Feq::NEW)->pos(), u.point(317, 34));
    EXPECT_EQ(fresh.control(Feq::DUPLICATE)->pos(), u.point(355, 34));
    EXPECT_EQ(fresh.control(Feq::MOV_TITLE - 1)->x(), u.x(314));
    EXPECT_EQ(fresh.control(Feq::MOV_RATING)->geometry(), u.rect(550, 148, 77, 18));
}
} // namespace
