/*
 * Renames the user fields through the Set Field Names window and checks where the new names
 * appear: prompts, menu items, the sort box, the options windows of two reports, and the settings
 * file. Answers to a window are queued with script() first, and the choose() that follows opens
 * the window and uses them up. Several tests destroy the window and start it again, so that the
 * second one can know the names only from the settings file. The last test needs no window and
 * looks at the ordered list of default names alone.
 */
#include "mainwindowfixture.h"

#include "mainwin/promptlabel.h"

#include "platform/settings.h"
#include "reports/insurance.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// The prompt of a field is the control numbered one below its entry, so the entry's number is
// passed and one taken off. The cast result is used unchecked: a number whose predecessor is no
// label crashes the test.
QString prompt(Orvanta& w, int fieldControl) {
    return qobject_cast<QLabel*>(w.control(fieldControl - 1))->text();
}

// Types names into the dialog's rows and closes it with the named button.
void answerNames(std::vector<std::pair<int, QString>> names, const char* button) {
    // The lambda runs only when choose() opens the window, after this function has returned, so it
    // captures the names and the button by value.
    script().expectWindow("Set Field Names", [=](QDialog& d) {
        for (const auto& [n, text] : names) {
            auto* entry = d.findChild<QLineEdit*>(QStringLiteral("FIELD%1").arg(n));
            entry->setText(text);
            // setText alone does not make a line edit report that editing is finished; the Return
            // key does, as it would for a user.
            QTest::keyClick(entry, Qt::Key_Return);
        }
        d.findChild<QPushButton*>(button)->click();
        return d.result();
    });
}

TEST_F(MainWindowTest, RenamedFieldsShowInPromptsAndMenusAndAreSaved) {
    start();
    // "Locale1234" has ten characters and comes back as the nine of "Locale123", while the fifteen
    // of "Guarantee until" stay whole: the room for a name differs from field to field.
    answerNames({{3, "Locale1234"}, {10, "Guarantee until"}}, "OKBUTTON");
    choose(Feq::CUSTOMFIELDS);
    EXPECT_EQ(prompt(*window, Feq::MOV_ARTIST), "Locale123:");
    EXPECT_EQ(qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->text(),
              "Sort by Locale123:");
    EXPECT_EQ(prompt(*window, Feq::MOV_COPYDATE), "Guarantee until:");
    EXPECT_EQ(shownText(window->menuItem(Feq::JUSTARTISTREPORT)),
              "Print Sorted by Locale123 - Short Report");
    EXPECT_EQ(shownText(window->menuItem(Feq::JUSTDATEREPORT)),
              "Print Sorted by Guarantee until - Short Report");
    // The shortened name is what is saved, and field 1, which was not touched, is written too with
    // its default.
    EXPECT_EQ(Settings::get(settingsFile, "field3", "f3"), "Locale123");
    EXPECT_EQ(Settings::get(settingsFile, "field1", "f1"), "Item");
    // The first window must be gone before the second starts; the names then come from the
    // settings file and not from memory.
    window.reset();
    start();
    EXPECT_EQ(prompt(*window, Feq::MOV_ARTIST), "Locale123:");
    EXPECT_EQ(qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->text(),
              "Sort by Locale123:");
}

TEST_F(MainWindowTest, WideNamesAreDrawnSmallerThenShortenedWithASignNeverClipped) {
    start();
    const QString wide[] = {"WWWWWWW", "WWWWWWWWW", "MMMMMMMMMMMMMMM"};
    answerNames({{1, wide[0]}, {3, wide[1]}, {10, wide[2]}, {8, "Value"}}, "OKBUTTON");
    choose(Feq::CUSTOMFIELDS);
    for (int field :
         {int(Feq::MOV_TITLE), int(Feq::MOV_ARTIST), int(Feq::MOV_COPYDATE), int(Feq::MOV_VALUE)}) {
        auto* label = dynamic_cast<PromptLabel*>(window->control(field - 1));
        ASSERT_TRUE(label) << field;
        const PromptLabel::Shown shown = label->shown();
        EXPECT_LE(QFontMetrics(shown.font).horizontalAdvance(shown.text),
                  label->contentsRect().width())
            << field;
        EXPECT_GE(shown.font.pointSizeF(), 6.0);
        // Shortening is the last resort: a text that differs from the label's own must end in the
        // ellipsis and be drawn at 6 points, the smallest size allowed. A label still above 6
        // points must therefore show its whole text.
        if (shown.text != label->text()) {
            EXPECT_TRUE(shown.text.endsWith(QChar(0x2026))) << shown.text.toStdString();
            EXPECT_EQ(shown.font.pointSizeF(), 6.0);
        }
    }
    auto* sort = qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS));
    // A check box has no smaller font to fall back on here: its text is cut until the size it asks
    // for fits its width, and the tooltip keeps the whole name.
    EXPECT_LE(sort->sizeHint().width(), sort->width());
    EXPECT_TRUE(sort->text().endsWith(QChar(0x2026))) << sort->text().toStdString();
    EXPECT_EQ(sort->toolTip(), "Sort by WWWWWWWWW:");
    // A name that fits keeps the window's font; one a little wide is drawn whole, smaller.
    auto* value = dynamic_cast<PromptLabel*>(window->control(Feq::MOV_VALUE - 1));
    EXPECT_EQ(value->shown().font, value->font());
    auto* title = dynamic_cast<PromptLabel*>(window->control(Feq::MOV_TITLE - 1));
    EXPECT_EQ(title->shown().text, "WWWWWWW:");
    EXPECT_LT(title->shown().font.pointSizeF(), title->font().pointSizeF());
}

TEST_F(MainWindowTest, ABlankNameSavedShowsAColonAloneAndTheDefaultNextTime) {
    start();
    answerNames({{1, ""}}, "OKBUTTON");
    choose(Feq::CUSTOMFIELDS);
    EXPECT_EQ(prompt(*window, Feq::MOV_TITLE), ":");
    // The menu text keeps the blank on either side of the empty name, hence two blanks in a row.
    EXPECT_EQ(shownText(window->menuItem(Feq::PRINTTITLELIST)), "Print  List");
    // The fallback "unset" tells a name saved as empty from one that was not saved at all.
    EXPECT_EQ(Settings::get(settingsFile, "field1", "f1", "unset"), "");
    window.reset();
    start();
    EXPECT_EQ(prompt(*window, Feq::MOV_TITLE), "Item:");
}

TEST_F(MainWindowTest, LeadingBlanksAreKept) {
    start();
    // The two leading blanks survive, so the menu text below has three after "by": its own one and
    // the two of the name.
    answerNames({{2, "  Kind"}}, "OKBUTTON");
    choose(Feq::CUSTOMFIELDS);
    EXPECT_EQ(prompt(*window, Feq::MOV_CATEGORY), "  Kind:");
    EXPECT_EQ(shownText(window->menuItem(Feq::JUSTCATEGORYREPORT)),
              "Print Sorted by   Kind - Short Report");
}

TEST_F(MainWindowTest, ResetThenCancelShowsTheDefaultsAndWritesNothing) {
    // Written before start(), because the window reads the names as it starts.
    Settings::put(settingsFile, "field4", "f4", "Maker");
    start();
    EXPECT_EQ(prompt(*window, Feq::MOV_LOCATION), "Maker:");
    script().expectWindow("Set Field Names", [](QDialog& d) {
        // BUTTON3 puts the defaults into the entries at once, while the window is still open;
        // "Maker" becomes "Brand" before Cancel is pressed.
        d.findChild<QPushButton*>("BUTTON3")->click();
        EXPECT_EQ(d.findChild<QLineEdit*>("FIELD4")->text(), "Brand");
        d.findChild<QPushButton*>("CANCELBUTTON")->click();
        return d.result();
    });
    choose(Feq::CUSTOMFIELDS);
    // Cancel does not bring "Maker" back on the screen: the window goes on with the default, and
    // only the settings file keeps the old name.
    EXPECT_EQ(prompt(*window, Feq::MOV_LOCATION), "Brand:");
    EXPECT_EQ(Settings::get(settingsFile, "field4", "f4"), "Maker");
}

TEST_F(MainWindowTest, RenamedFieldsAreOfferedInTheReportsOptionsWindows) {
    start();
    answerNames({{3, "Place"}, {11, "Heritor"}}, "OKBUTTON");
    choose(Feq::CUSTOMFIELDS);
    script().expectWindow("Set Custom Report Options", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QCheckBox*>("PRINTSTAR1")->text(), "Place");
        QStringList offered;
        auto* sortBy = d.findChild<QComboBox*>("CUSTOMKEY");
        for (int i = 0; i < sortBy->count(); ++i)
            offered << sortBy->itemText(i);
        EXPECT_TRUE(offered.contains("Place")) << offered.join(",").toStdString();
        // The new name takes the place of the default "Room" and is not offered beside it.
        EXPECT_FALSE(offered.contains("Room"));
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    choose(Feq::CUSTOMREPORT);
    script().expectWindow("Insurance Inventory Options", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QRadioButton*>(InsuranceFeq::BYROOM)->text(), "Place");
        EXPECT_EQ(d.findChild<QRadioButton*>(InsuranceFeq::BYHEIR)->text(), "Heritor");
        d.findChild<QPushButton*>(InsuranceFeq::CANCEL)->click();
        return d.result();
    });
    choose(Feq::INSURANCEREPORT);
}

// The names are sorted by their text and not by field number: "Item", the default of field 1,
// comes tenth of the eighteen.
TEST(FieldNames, TheListIsOrderedByName) {
    FieldNames names(settingsFile);
    names.load();
    EXPECT_EQ(names.inOrder(),
              (QStringList{"Brand", "Buy Date", "Buy Price", "Category", "Condition", "Custom1",
                           "Custom2", "Heir", "Insured", "Item", "Location", "Model", "Quantity",
                           "Room", "Serial #", "Store", "Value", "Warranty"}));
}
} // namespace
