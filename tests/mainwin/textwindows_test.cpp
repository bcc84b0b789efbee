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
    void (*procedure)();
    std::function<QString()> field;
    int width;
};
void PrintTo(const TextWindow& c, std::ostream* os) {
    *os << c.name;
}

class TextWindows : public TrovellaTestWithParam<TextWindow> {
protected:
    void SetUp() override {
        MOV.clear();
        MOV.title = "Grandfather clock";
        MOV.room = "Hall";
        buildKeys(MOV);
    }

    // Drives the window with `act` on its text box, then presses "OK".
    void edit(std::function<void(QPlainTextEdit&)> act) {
        script().expectWindow(QString::fromUtf8(GetParam().caption), [&](QDialog& window) {
            EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("titleKey"))->text(),
                      MOV.titleKey.trimmed());
            act(*window.findChild<QPlainTextEdit*>(QStringLiteral("textBox")));
            window.findChild<QPushButton*>(QStringLiteral("ok"))->click();
            return window.result();
        });
        GetParam().procedure();
    }
};

TEST_P(TextWindows, TypedLineBreaksStayInTheField) {
    edit([](QPlainTextEdit& box) {
        QTest::keyClicks(&box, QStringLiteral("Bought in 1962"));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("Repaired 2001"));
    });
    EXPECT_EQ(GetParam().field(), "Bought in 1962\nRepaired 2001");
}

TEST_P(TextWindows, ShowsTheStoredTextWithItsLineBreaks) {
    const QString stored = QStringLiteral("first\nsecond\n\nfourth");
    edit([](QPlainTextEdit& box) { box.moveCursor(QTextCursor::End); });
    EXPECT_EQ(GetParam().field(), "");
    MOV.history = stored;
    MOV.description = stored;
    QString shown;
    edit([&](QPlainTextEdit& box) { shown = box.toPlainText(); });
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(GetParam().field(), stored);
}

TEST_P(TextWindows, KeepsNoMoreThanTheFieldHolds) {
    const int width = GetParam().width;
    edit([&](QPlainTextEdit& box) {
        box.insertPlainText(QString(width - 2, QLatin1Char('a')));
        box.insertPlainText(QStringLiteral("bcdef"));
        EXPECT_EQ(box.toPlainText().size(), width);
    });
    EXPECT_EQ(GetParam().field(), QString(width - 2, QLatin1Char('a')) + "bc");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TextWindows,
    testing::Values(TextWindow{"History", "Item History Window", &runHistoryWindow,
                               [] { return MOV.history.trimmed(); }, 3000},
                    TextWindow{"Description", "Item Description Page", &runDescriptionWindow,
                               [] { return MOV.description.trimmed(); }, 5000}),
    [](const testing::TestParamInfo<TextWindow>& paramInfo) {
        return std::string(paramInfo.param.name);
    });
} // namespace
