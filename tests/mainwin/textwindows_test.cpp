#include "fixture.h"

#include "mainwin/textwindows.h"
#include "storage/itemrecord.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {
struct TextWindow {
    const char* name;
    const char* caption;
    void (*procedure)(ItemRecord& item);
    std::function<QString(const ItemRecord&)> field;
    int width;
};
void PrintTo(const TextWindow& c, std::ostream* os) {
    *os << c.name;
}

class TextWindows : public TrovellaTestWithParam<TextWindow> {
protected:
    void SetUp() override {
        item.title = "Grandfather clock";
        item.room = "Hall";
        buildKeys(item);
    }

    // Drives the window with `act` on its text box, then presses "OK".
    void edit(std::function<void(QPlainTextEdit&)> act) {
        script().expectWindow(QString::fromUtf8(GetParam().caption), [&](QDialog& window) {
            EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("titleKey"))->text(),
                      item.titleKey.trimmed());
            act(*window.findChild<QPlainTextEdit*>(QStringLiteral("textBox")));
            window.findChild<QPushButton*>(QStringLiteral("ok"))->click();
            return window.result();
        });
        GetParam().procedure(item);
    }

    ItemRecord item;
};

TEST_P(TextWindows, TypedLineBreaksStayInTheField) {
    edit([](QPlainTextEdit& box) {
        QTest::keyClicks(&box, QStringLiteral("Bought in 1962"));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("Repaired 2001"));
    });
    EXPECT_EQ(GetParam().field(item), "Bought in 1962\nRepaired 2001");
}

TEST_P(TextWindows, ShowsTheStoredTextWithItsLineBreaks) {
    const QString stored = QStringLiteral("first\nsecond\n\nfourth");
    edit([](QPlainTextEdit& box) { box.moveCursor(QTextCursor::End); });
    EXPECT_EQ(GetParam().field(item), "");
    item.history = stored;
    item.description = stored;
    QString shown;
    edit([&](QPlainTextEdit& box) { shown = box.toPlainText(); });
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(GetParam().field(item), stored);
}

TEST_P(TextWindows, KeepsNoMoreThanTheFieldHolds) {
    const int width = GetParam().width;
    edit([&](QPlainTextEdit& box) {
        box.insertPlainText(QString(width - 2, QLatin1Char('a')));
        box.insertPlainText(QStringLiteral("bcdef"));
        EXPECT_EQ(box.toPlainText().size(), width);
    });
    EXPECT_EQ(GetParam().field(item), QString(width - 2, QLatin1Char('a')) + "bc");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TextWindows,
    testing::Values(TextWindow{"History", "Item History Window", &runHistoryWindow,
                               [](const ItemRecord& item) { return item.history.trimmed(); }, 3000},
                    TextWindow{"Description", "Item Description Page", &runDescriptionWindow,
                               [](const ItemRecord& item) { return item.description.trimmed(); },
                               5000}),
    [](const testing::TestParamInfo<TextWindow>& paramInfo) {
        return std::string(paramInfo.param.name);
    });
} // namespace
