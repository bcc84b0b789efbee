#include "platform/ui/dialogseam.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Presses OK on the "Halt" box once it is shown; a box of another title ends with 3.
void pressOkOnTheHaltBox() {
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->windowTitle() != QLatin1String("Halt") ||
            box->text() != QLatin1String("Invalid File!"))
            std::_Exit(3);
        box->button(QMessageBox::Ok)->click();
    });
}

TEST(HaltDeathTest, EndsTheProgramWithAFailureCodeOnceOkIsPressed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            pressOkOnTheHaltBox();
            DialogSeam().halt(QStringLiteral("Invalid File!"));
        },
        testing::ExitedWithCode(1), "");
}
} // namespace
