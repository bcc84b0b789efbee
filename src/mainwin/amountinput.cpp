#include "amountinput.h"

#include "platform/amount.h"

#include <QRegularExpression>

namespace {
// The item file's decimals: 9 digits, 2 of them after the point.
constexpr int wholeDigits = 7;
} // namespace

QValidator::State AmountInput::validate(QString& input, int&) const {
    static const QRegularExpression form(QStringLiteral("^ *[-+]?[0-9,. ]*$"));
    tooLarge_ = false;
    // The currency symbol before or after the number.
    QString number = input;
    if (!written_.currency.isEmpty())
        number.replace(written_.currency, QString());
    if (!form.match(number).hasMatch())
        return Invalid;
    const QChar mark =
        written_.mark == AmountsAndDates::DecimalMark::Comma ? QLatin1Char(',') : QLatin1Char('.');
    int digits = 0;
    for (QChar c : QStringView(number).left(number.indexOf(mark)))
        if (c.isDigit() && (digits > 0 || c != QLatin1Char('0')))
            ++digits;
    if (digits > wholeDigits) {
        tooLarge_ = true;
        return Invalid;
    }
    // Blank is zero; a text that is no amount yet is kept for the user to put right.
    return input.trimmed().isEmpty() || written_.readAmount(input) ? Acceptable : Intermediate;
}

QString AmountInput::tooLargeText() const {
    return QStringLiteral("An amount holds at most 9 digits, up to %1. "
                          "The amount was left as it was.")
        .arg(written_.currencyText(Amount::fromHundredths(999999999)));
}
