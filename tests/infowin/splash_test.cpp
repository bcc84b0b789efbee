/*
 * Runs the splash window in its modal loop and tells from the result how it ended: Accepted when
 * it closed itself, 99 when a test had to end it. Mouse actions are taken from a table, and the
 * timer is checked and then shortened.
 */
#include "fixture.h"

#include "infowin/splash.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Must differ from QDialog's Rejected (0) and Accepted (1).
constexpr int neverClosed = 99;

// Runs the splash for real; what `act` does happens inside its modal loop. A
// window still open after two seconds is ended with `neverClosed`.
int runSplash(std::function<void(QDialog&)> act) {
    // Both timers are queued before exec(), which returns only when the window is done; the
    // handler runs within showSplash(), so the references stay valid.
    int result = 0;
    script().expectWindow(QString(), [&](QDialog& window) {
        QTimer::singleShot(0, &window, [&] { act(window); });
        QTimer::singleShot(2000, &window, [&] { window.done(neverClosed); });
        result = window.exec();
        return result;
    });
    showSplash();
    return result;
}

// Sends the press without a release, so the window has to close on the press itself.
void press(QDialog& window, Qt::MouseButton button) {
    QTest::mousePress(window.findChild<QFrame*>(QStringLiteral("frame")), button);
}

void doubleClick(QDialog& window, Qt::MouseButton button) {
    QWidget* frame = window.findChild<QFrame*>(QStringLiteral("frame"));
    const QPointF at = frame->rect().center();
    // Built by hand because QTest's double click also sends single presses, and one of those would
    // close the window first.
    QMouseEvent event(QEvent::MouseButtonDblClick, at, frame->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(frame, &event);
}

struct MouseCase {
    const char* name;
    std::function<void(QDialog&)> act;
    bool closes;
};
void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.name;
}

class SplashMouse : public TrovellaTestWithParam<MouseCase> {};

TEST_P(SplashMouse, ClosesOnlyOnItsMouseActions) {
    const int result = runSplash([this](QDialog& window) {
        GetParam().act(window);
        // Once what the action caused is served, a window still open stayed open.
        QTimer::singleShot(0, &window, [&window] {
            if (window.isVisible())
                window.done(neverClosed);
        });
    });
    EXPECT_EQ(result, GetParam().closes ? int(QDialog::Accepted) : neverClosed);
}

INSTANTIATE_TEST_SUITE_P(
    Splash, SplashMouse,
    testing::Values(
        MouseCase{"LeftClick", [](QDialog& w) { press(w, Qt::LeftButton); }, true},
        MouseCase{"RightClick", [](QDialog& w) { press(w, Qt::RightButton); }, true},
        MouseCase{"LeftDoubleClick", [](QDialog& w) { doubleClick(w, Qt::LeftButton); }, true},
        MouseCase{"MiddleClick", [](QDialog& w) { press(w, Qt::MiddleButton); }, false}),
    [](const testing::TestParamInfo<MouseCase>& paramInfo) { return paramInfo.param.name; });

using SplashWindow = TrovellaTest;

TEST_F(SplashWindow, ClosesByItselfAtItsTimer) {
    int interval = 0;
    bool singleShot = false;
    const int result = runSplash([&](QDialog& window) {
        auto* timer = window.findChild<QTimer*>(QStringLiteral("closeTimer"));
        ASSERT_NE(timer, nullptr);
        // Read before start(20), which overwrites the interval. The shortened timer fires well
        // before the two-second limit, so the test need not wait the full 5000 ms.
        interval = timer->interval();
        singleShot = timer->isSingleShot() && timer->isActive();
        timer->start(20);
    });
    EXPECT_EQ(interval, 5000);
    // A missing timer ends only the handler above, and leaves this false and the interval 0.
    EXPECT_TRUE(singleShot);
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(SplashWindow, HasNoCaptionBar) {
    script().expectWindow(QString(), [](QDialog& window) {
        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(window.windowTitle().isEmpty());
        return 0;
    });
    showSplash();
}
} // namespace
