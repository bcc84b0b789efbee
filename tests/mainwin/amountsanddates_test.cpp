/*
 * Checks that one kept setting governs how the main window reads, shows and stores amounts and
 * dates. The first test writes the setting before the window starts; the second chooses it in the
 * dialog of a running window and then starts again. The answer to a dialog is queued with script()
 * before the action that opens it, because the dialog runs inside that action. The tests compare
 * the text on screen with the stored hundredths and day number, so that a new way of showing a
 * value cannot pass for a new value.
 */
#include "mainwindowfixture.h"

#include "platform/amountsanddates.h"
#include "platform/stdtime.h"
#include "reports/insurance.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const AmountsAndDates european{QStringLiteral("€"), AmountsAndDates::DecimalMark::Comma,
                               AmountsAndDates::DateOrder::DayMonthYear};

// Skips deleted records, since a save can leave old versions behind, and records without a title.
// A file with no live titled item gives a blank record.
ItemRecord shownItemAsStored() {
    for (const ItemRecord& r : recordsOf("Items.trv"))
        if (r.deleted == 0 && !r.title.isBlank())
            return r;
    return {};
}

struct TypedAmount {
    const char* typed;
    const char* shown;
    std::int64_t hundredths;
};

TEST_F(MainWindowTest, WithTheDecimalCommaAmountsAndDatesAreTypedAndReadTheUsersWay) {
    ASSERT_TRUE(keepAmountsAndDates(settingsFile, european));
    startWith({{"Atlas", "", ""}});
    const TypedAmount taken[] = {
        {"12,50", "12,50 €", 1250}, {"1.234,5", "1.234,50 €", 123450}, {"7", "7,00 €", 700}};
    for (const TypedAmount& c : taken) {
        typeInto(Feq::MOV_VALUE, QString::fromUtf8(c.typed));
        press(Feq::SAVE);
        EXPECT_EQ(fieldText(Feq::MOV_VALUE), QString::fromUtf8(c.shown));
        // The file keeps the amount itself, as it always did.
        EXPECT_EQ(shownItemAsStored().value.hundredths(), c.hundredths) << c.typed;
    }
    // With the comma as decimal mark both texts are refused. The typed text stays in the field for
    // correction, and the file still holds 700, the "7" saved last in the loop above.
    for (const char* typed : {"12.50", "1,234.50"}) {
        script().expectMessage("Not an Amount");
        typeInto(Feq::MOV_VALUE, typed);
        press(Feq::SAVE);
        EXPECT_TRUE(script().allAnswered()) << typed;
        EXPECT_EQ(fieldText(Feq::MOV_VALUE), typed);
        EXPECT_EQ(shownItemAsStored().value.hundredths(), 700) << typed;
    }
    EXPECT_NE(script().lastMessage().text.indexOf("1.234,50"), -1);
    // The refused text is still in the field, so an amount that can be read must replace it before
    // the date can be saved.
    typeInto(Feq::MOV_VALUE, "7");
    typeInto(Feq::MOV_LENDDATE, "15.01.2024");
    press(Feq::SAVE);
    EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), "15.01.2024");
    EXPECT_EQ(shownItemAsStored().buyDate.trimmed(),
              QString::number(StdTime::dayNumber(QDate(2024, 1, 15))));
    script().expectWindow("Insurance Inventory Options", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>(InsuranceFeq::LIMIT)->text(), "2500,00");
        d.reject();
        return int(QDialog::Rejected);
    });
    choose(Feq::INSURANCEREPORT);
}

// Chooses in the window, closing it with the named button.
void answerChoice(bool comma, bool dayFirst, const QString& currency, const char* button,
                  QString* sample = nullptr) {
    // The handler runs after this function has returned, so it captures by value; what sample
    // points to must live until the dialog closes. The sample is read after the radio clicks and
    // before the button, so it shows the choice not yet kept.
    script().expectWindow("Amounts and Dates", [=](QDialog& d) {
        d.findChild<QLineEdit*>("CURRENCY")->setText(currency);
        d.findChild<QRadioButton*>(comma ? "COMMA" : "POINT")->click();
        d.findChild<QRadioButton*>(dayFirst ? "DAYFIRST" : "MONTHFIRST")->click();
        if (sample)
            *sample = d.findChild<QLabel*>("SAMPLE")->text();
        d.findChild<QPushButton*>(button)->click();
        return d.result();
    });
}

TEST_F(MainWindowTest, AmountsAndDatesAreChosenInTheirWindowShownAtOnceAndKept) {
    startWith({{"Atlas", "", ""}});
    typeInto(Feq::MOV_VALUE, "320");
    typeInto(Feq::MOV_LENDDATE, "1/15/2024");
    press(Feq::SAVE);
    ASSERT_EQ(fieldText(Feq::MOV_VALUE), "$320.00");
    QString sample;
    answerChoice(true, true, QStringLiteral("€"), "OK", &sample);
    choose(Feq::AMOUNTSANDDATES);
    EXPECT_EQ(sample, QStringLiteral("1.234,50 €    15.01.2024"));
    EXPECT_EQ(fieldText(Feq::MOV_VALUE), QStringLiteral("320,00 €"));
    EXPECT_EQ(fieldText(Feq::MOV_LENDDATE), "15.01.2024");
    EXPECT_EQ(readAmountsAndDates(settingsFile), european);
    // Cancel leaves the choice as it was.
    answerChoice(false, false, "$", "CANCEL");
    choose(Feq::AMOUNTSANDDATES);
    EXPECT_EQ(fieldText(Feq::MOV_VALUE), QStringLiteral("320,00 €"));
    EXPECT_EQ(readAmountsAndDates(settingsFile), european);
    // The next start shows the kept choice.
    window.reset();
    start();
    EXPECT_EQ(fieldText(Feq::MOV_VALUE), QStringLiteral("320,00 €"));
}
} // namespace
