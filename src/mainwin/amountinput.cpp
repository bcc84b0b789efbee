/*
 * Judges a money field's text by its form, then by its count of whole digits, and leaves the value
 * to Amount::parse.
 */
#include "amountinput.h"

#include "platform/amount.h"

#include <QRegularExpression>

namespace {
// The item file's decimals: 9 digits, 2 of them after the point.
constexpr int wholeDigits = 7;
} // namespace

QValidator::State AmountInput::validate(QString& input, int&) const {
    static const QRegularExpression form(QStringLiteral("^[-+]?\\$?([0-9,]*)(\\.[0-9]{0,2})?$"));
    tooLarge_ = false;
    const auto match = form.match(input);
    if (!match.hasMatch())
        return Invalid;
    QString whole = match.captured(1);
    whole.remove(QLatin1Char(','));
    // Leading zeros do not count: 0,001,234,567 becomes 1234567, 7 digits, and goes on, while
    // 12,345,678 has 8 and is refused.
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > wholeDigits) {
        tooLarge_ = true;
        return Invalid;
    }
    // Text of the right form that does not parse stays Intermediate, so typing can go on.
    return Amount::parse(QString(input).remove(QLatin1Char(','))) ? Acceptable : Intermediate;
}

QString AmountInput::tooLargeText() {
    return QStringLiteral("An amount holds at most 9 digits, up to $9,999,999.99. "
                          "The amount was left as it was.");
}
