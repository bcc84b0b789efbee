#include "mainwindowfixture.h"

#include "platform/settings.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QTest>

namespace {
QString prompt(Orvanta& w, int fieldControl) {
    return qobject_cast<QLabel*>(w.control(fieldControl - 1))->text();
}

// Types names into the dialog's rows and closes it with the named button.
void answerNames(std::vector<std::pair<int, QString>> names, const char* button) {
    script().expectWindow("Set Field Names", [=](QDialog& d) {
        for (const auto& [n, text] : names) {
            auto* entry = d.findChild<QLineEdit*>(QStringLiteral("FIELD%1").arg(n));
            entry->setText(text);
            QTest::keyClick(entry, Qt::Key_Return);
        }
        d.findChild<QPushButton*>(button)->click();
        return d.result();
    });
}

TEST_F(MainWindowTest, RenamedFieldsShowInPromptsAndMenusAndAreSaved) {
    start();
    answerNames({{3, "Locale1234"}, {10, "Guarantee until"}}, "OKBUTTON");
    choose(Feq::CUSTOMFIELDS);
    EXPECT_EQ(prompt(*window, Feq::MOV_ARTIST), "Locale123:");
    EXPECT_EQ(qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->text(),
              "Sort by Locale123:");
    EXPECT_EQ(prompt(*window, Feq::MOV_COPYDATE), "Guarantee until:");
    EXPECT_EQ(window->menuItem(Feq::JUSTARTISTREPORT)->text(),
              "Print Sorted by Locale123 - Short Report");
    EXPECT_EQ(window->menuItem(Feq::JUSTDATEREPORT)->text(),
              "Print Sorted by Guarantee until - Short Report");
    EXPECT_EQ(Settings::get(settingsFile, "field3", "f3"), "Locale123");
    EXPECT_EQ(Settings::get(settingsFile, "field1", "f1"), "Item");
    window.reset();
    ZEPHIRA.close();
    start();
    EXPECT_EQ(prompt(*window, Feq::MOV_ARTIST), "Locale123:");
    EXPECT_EQ(qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->text(),
              "Sort by Locale123:");
}

TEST_F(MainWindowTest, ABlankNameSavedShowsAColonAloneAndTheDefaultNextTime) {
    start();
    answerNames({{1, ""}}, "OKBUTTON");
    choose(Feq::CUSTOMFIELDS);
    EXPECT_EQ(prompt(*window, Feq::MOV_TITLE), ":");
    EXPECT_EQ(window->menuItem(Feq::PRINTTITLELIST)->text(), "Print  List");
    EXPECT_EQ(Settings::get(settingsFile, "field1", "f1", "unset"), "");
    window.reset();
    ZEPHIRA.close();
    start();
    EXPECT_EQ(prompt(*window, Feq::MOV_TITLE), "Item:");
}

TEST_F(MainWindowTest, LeadingBlanksAreKept) {
    start();
    answerNames({{2, "  Kind"}}, "OKBUTTON");
    choose(Feq::CUSTOMFIELDS);
    EXPECT_EQ(prompt(*window, Feq::MOV_CATEGORY), "  Kind:");
    EXPECT_EQ(window->menuItem(Feq::JUSTCATEGORYREPORT)->text(),
              "Print Sorted by   Kind - Short Report");
}

TEST_F(MainWindowTest, ResetThenCancelShowsTheDefaultsAndWritesNothing) {
    Settings::put(settingsFile, "field4", "f4", "Maker");
    start();
    EXPECT_EQ(prompt(*window, Feq::MOV_LOCATION), "Maker:");
    script().expectWindow("Set Field Names", [](QDialog& d) {
        d.findChild<QPushButton*>("BUTTON3")->click();
        EXPECT_EQ(d.findChild<QLineEdit*>("FIELD4")->text(), "Brand");
        d.findChild<QPushButton*>("CANCELBUTTON")->click();
        return d.result();
    });
    choose(Feq::CUSTOMFIELDS);
    EXPECT_EQ(prompt(*window, Feq::MOV_LOCATION), "Brand:");
    EXPECT_EQ(Settings::get(settingsFile, "field4", "f4"), "Maker");
}

TEST(FieldNames, TheListIsOrderedByName) {
    loadFieldNames();
    BUILDFIELDQUEUE();
    QStringList names;
    for (long i = 1; i <= FIELDQUEUE.records(); ++i)
        names << FIELDQUEUE.at(i).FIELD.trimmed();
    EXPECT_EQ(names,
              (QStringList{"Brand", "Buy Date", "Buy Price", "Category", "Condition", "Custom1",
                           "Custom2", "Heir", "Insured", "Item", "Location", "Model", "Quantity",
                           "Room", "Serial #", "Store", "Value", "Warranty"}));
}
} // namespace
