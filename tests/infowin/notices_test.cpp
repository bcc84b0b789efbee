/*
 * Checks two notices by their texts, sizes and buttons. Each test registers a handler for the
 * window's caption and then calls the function that shows it; the handler compares the labels and
 * presses the button in the window's modal loop.
 */
#include "fixture.h"

#include "infowin/notices.h"

#include "platform/ui/dialogunits.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {
// The window's texts from top to bottom.
QStringList textsDownward(QDialog& window) {
    // findChildren() goes by parentage, not by place, so the labels are sorted by their top edge;
    // the stable sort keeps labels of equal height in the order found.
    QList<QLabel*> labels = window.findChildren<QLabel*>();
    std::stable_sort(labels.begin(), labels.end(),
                     [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QLabel* label : labels)
        texts << label->text();
    return texts;
}

// Presses the named button inside the window's modal loop; returns whether that closed it.
bool pressClosesWindow(QDialog& window, const QString& button) {
    auto* ok = window.findChild<QPushButton*>(button);
    if (!ok)
        return false;
    // The click waits in the queue until exec() runs the loop.
    QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    // If the click did not close the window, this ends it with 99, which is not Accepted, and the
    // function returns false.
    QTimer::singleShot(2000, &window, [&window] { window.done(99); });
    return window.exec() == QDialog::Accepted;
}

using Notices = TrovellaTest;

TEST_F(Notices, NewFileNoticeTellsWhatWasOpenedAndCloses) {
    script().expectWindow(QStringLiteral("New File Opened"), [](QDialog& window) {
        EXPECT_EQ(
            textsDownward(window),
            QStringList({"First Time User", "A New Trovella Manager was opened using the name",
                         "'NewFile.trv'.  ", "If you would like to rename this file, use the",
                         "File Menu command 'Save Trovella File As..'",
                         "and give the file a different name.",
                         "If you would like to open an existing file, use the",
                         "File Menu command 'Open Trovella File'.",
                         "When you open this program in the future, it will",
                         "automatically open the last Trovella file you used."}));
        auto* heading = window.findChild<QLabel*>(QStringLiteral("heading"));
        EXPECT_TRUE(heading->font().bold());
        EXPECT_EQ(heading->font().pointSize(), 14);
        EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(Qt::red));
        const DialogUnits units(windowFont());
        // The size is 202 by 180 dialog units, turned into pixels by the window's font, so the
        // check holds whatever that font measures.
        EXPECT_EQ(window.size(), QSize(units.x(202), units.y(180)));
        EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("ok"))->text(), "&OK");
        // Pressed last, since the checks above need the window as it was first shown.
        EXPECT_TRUE(pressClosesWindow(window, QStringLiteral("ok")));
        return 0;
    });
    tellNewFileOpened();
}

TEST_F(Notices, PressAddHintAsksForAddAndCloses) {
    script().expectWindow(QStringLiteral("How to Add Item Entries"), [](QDialog& window) {
        EXPECT_EQ(textsDownward(window), QStringList({"Please press ADD to enter a new Item."}));
        EXPECT_TRUE(pressClosesWindow(window, QStringLiteral("ok")));
        return 0;
    });
    tellPressAdd();
}
} // namespace
