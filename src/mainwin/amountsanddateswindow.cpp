/*
 * Lets the user choose how amounts and dates are written, with a sample that follows each change.
 * The controls start from the caller's settings, and every change is read back into a local copy
 * that also feeds the sample. The caller's settings are replaced by that copy only on acceptance.
 */
#include "amountsanddateswindow.h"

#include "platform/modal.h"
#include "platform/stdtime.h"
#include "platform/ui/windowbuilder.h"

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// What the choice shows: an amount and a date as every window and page will write them.
QString sampleText(const AmountsAndDates& w) {
    // The amount is 1234.50, which shows both the thousands and the decimal mark. Day 15 cannot be
    // a month, so the sample date makes the order plain.
    return QStringLiteral("%1    %2")
        .arg(w.currencyText(Amount::fromHundredths(123450)),
             w.dateText(StdTime::dayNumber(QDate(2024, 1, 15))));
}
} // namespace

bool chooseAmountsAndDates(AmountsAndDates& chosen) {
    using Mark = AmountsAndDates::DecimalMark;
    using Order = AmountsAndDates::DateOrder;
    AmountsAndDates choice = chosen;
    QDialog window;
    window.setObjectName(QStringLiteral("AMOUNTSANDDATES"));
    WindowBuilder build(window, QStringLiteral("Amounts and Dates"), 200, 130);

    QLabel* currencyPrompt =
        build.text(QStringLiteral("currencyPrompt"), QStringLiteral("C&urrency symbol:"), 8, 10);
    auto* currency =
        build.place(new QLineEdit(choice.currency), QStringLiteral("CURRENCY"), 80, 8, 30, 12);
    currency->setMaxLength(4);
    // The prompt's Alt+U needs a buddy to put the cursor in the field; Alt+C belongs to the Comma
    // button.
    currencyPrompt->setBuddy(currency);

    build.text({}, QStringLiteral("Decimal mark:"), 8, 28, {build.boldFont(), {}});
    auto* point = build.place(new QRadioButton(QStringLiteral("&Point: 1,234.50")),
                              QStringLiteral("POINT"), 16, 40, 80, 10);
    auto* comma = build.place(new QRadioButton(QStringLiteral("&Comma: 1.234,50")),
                              QStringLiteral("COMMA"), 104, 40, 80, 10);
    (choice.mark == Mark::Comma ? comma : point)->setChecked(true);
    // Qt treats ungrouped radio buttons of one parent as a single set, so without the two groups a
    // choice of date order could clear the decimal mark.
    auto* marks = new QButtonGroup(&window);
    marks->addButton(point);
    marks->addButton(comma);

    build.text({}, QStringLiteral("Dates:"), 8, 56, {build.boldFont(), {}});
    auto* monthFirst = build.place(new QRadioButton(QStringLiteral("&Month/day/year")),
                                   QStringLiteral("MONTHFIRST"), 16, 68, 80, 10);
    auto* dayFirst = build.place(new QRadioButton(QStringLiteral("&Day.month.year")),
                                 QStringLiteral("DAYFIRST"), 104, 68, 80, 10);
    (choice.dates == Order::DayMonthYear ? dayFirst : monthFirst)->setChecked(true);
    auto* orders = new QButtonGroup(&window);
    orders->addButton(monthFirst);
    orders->addButton(dayFirst);

    build.text({}, QStringLiteral("Shown as:"), 8, 86);
    QLabel* sample = build.textBox(QStringLiteral("SAMPLE"), sampleText(choice), 50, 86, 140, 10);
    // Switching a pair toggles both its buttons and so runs this twice. It reads all the controls
    // anew each time, so the last run leaves choice complete.
    const auto update = [&] {
        choice.currency = currency->text().trimmed();
        choice.mark = comma->isChecked() ? Mark::Comma : Mark::Point;
        choice.dates = dayFirst->isChecked() ? Order::DayMonthYear : Order::MonthDayYear;
        sample->setText(sampleText(choice));
    };
    QObject::connect(currency, &QLineEdit::textChanged, &window, update);
    for (QRadioButton* b : {point, comma, monthFirst, dayFirst})
        QObject::connect(b, &QRadioButton::toggled, &window, update);

    QPushButton* ok = build.button(QStringLiteral("OK"), QStringLiteral("OK"), 104, 108, 40, 14);
    ok->setDefault(true);
    QPushButton* cancel =
        build.button(QStringLiteral("CANCEL"), QStringLiteral("Cancel"), 150, 108, 40, 14, false);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    currency->setFocus();
    // Cancel, Escape and closing the window all end here, with chosen untouched.
    if (Modal::run(&window) != QDialog::Accepted)
        return false;
    chosen = choice;
    return true;
}
