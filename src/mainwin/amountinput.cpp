#include "amountinput.h"

#include "platform/amount.h"

#include <QRegularExpression>

namespace {
// The item file's decimals: 9 digits, 2 of them after the point.
constexpr int wholeDigits = 7;
} // namespace

QValidator::State AmountInput::validate(QString& input, int&) const {
    static const QRegularExpression form(QStringLiteral("^ *[-+]?\\$?[0-9,. ]*$"));
    tooLarge_ = false;
    if (!form.match(input).hasMatch())
        return Invalid;
    int digits = 0;
    for (QChar c : QStringView(input).left(input.indexOf(QLatin1Char('.'))))
        if (c.isDigit() && (digits > 0 || c != QLatin1Char('0')))
            ++digits;
    if (digits > wholeDigits) {
        tooLarge_ = true;
        return Invalid;
    }
    // Blank is zero; a text that is no amount yet is kept for the user to put right.
    return input.trimmed().isEmpty() || Amount::parse(input) ? Acceptable : Intermediate;
}

QString AmountInput::tooLargeText() {
    return QStringLiteral("An amount holds at most 9 digits, up to $9,999,999.99. "
                          "The amount was left as it was.");
}
