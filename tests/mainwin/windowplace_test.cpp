#include "mainwindowfixture.h"

#include <QScreen>
#include <QWindow>

namespace {
class WindowPlace : public MainWindowTest {
protected:
    void restart() {
        ASSERT_TRUE(window->close());
        window.reset();
        start();
    }
};

TEST_F(WindowPlace, TheNextStartOpensWhereAndAsLargeAsTheWindowWasLeft) {
    screen = QSize(1600, 1000);
    startWith({{"Lamp", "Lighting", "Attic"}});
    const QRect left(QPoint(40, 30), window->size() + QSize(60, 40));
    window->setGeometry(left);
    restart();
    EXPECT_EQ(window->geometry(), left);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
}

// A width kept under a smaller font takes the large layout: the window grows to hold it.
TEST_F(WindowPlace, AWidthTakingTheLargeLayoutHoldsIt) {
    screen = QSize(1600, 1000);
    startWith({{"Lamp", "Lighting", "Attic"}});
    ASSERT_TRUE(window->largeLayout());
    const QSize large = window->size();
    window->resize(large - QSize(large.width() / 8, large.height() / 8));
    restart();
    EXPECT_TRUE(window->largeLayout());
    EXPECT_EQ(window->size(), large);
}

TEST_F(WindowPlace, AMaximisedWindowOpensMaximised) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    window->showMaximized();
    settle();
    restart();
    EXPECT_TRUE(window->isMaximized());
    // Back to its size before, once the user restores it.
    window->showNormal();
    EXPECT_FALSE(window->isMaximized());
}

// A window closed on a screen that is gone opens on the one there is.
TEST_F(WindowPlace, AWindowLeftOnAScreenNoLongerThereOpensOnTheScreen) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    window->move(9000, 7000);
    restart();
    const QRect screenArea = window->windowHandle()->screen()->availableGeometry();
    EXPECT_TRUE(screenArea.intersects(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y();
}
} // namespace
