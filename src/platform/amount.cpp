/*
 * Checks, writes and reads amounts as whole hundredths, so no step goes through floating point.
 * Both writers split the magnitude into units and cents and put the sign back in front; parse()
 * takes the text apart in the reverse order and gives nothing for a form it does not accept.
 */
#include "amount.h"

#include <QLocale>

// Five digits give a limit of 100000, so 999.99 fits and 1000.00 does not. At most 18 digits may
// be asked for, as 10^19 overflows 64 bits.
bool Amount::fitsDigits(int digits) const {
    std::int64_t limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    return hundredths_ > -limit && hundredths_ < limit;
}

QString Amount::toPlainText() const {
    // The sign is taken off first: -5 / 100 is 0, which would lose the minus of "-0.05".
    const std::int64_t magnitude = hundredths_ < 0 ? -hundredths_ : hundredths_;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths_ < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString Amount::toCurrencyText() const {
    if (isZero())
        return {};
    const std::int64_t magnitude = hundredths_ < 0 ? -hundredths_ : hundredths_;
    QString whole = QString::number(magnitude / 100);
    // Going from the right keeps the positions still to come valid: 1234567 gets commas at 4, then
    // at 1.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return QStringLiteral("%1$%2.%3")
        .arg(hundredths_ < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

std::optional<Amount> Amount::parse(const QString& input) {
    QString s = input.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1Char('+'))) {
        s.remove(0, 1);
    }
    // The sign comes before the currency sign: "-$5" is read, "$-5" is refused.
    if (s.startsWith(QLatin1Char('$')))
        s.remove(0, 1);
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? s : s.left(point);
    const QString fraction = point < 0 ? QString() : s.mid(point + 1);
    if (whole.contains(QLatin1Char(','))) {
        // Grouping must be well formed: 1,234,567.
        const QStringList groups = whole.split(QLatin1Char(','));
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const qsizetype n = groups[i].size();
            if ((i == 0 && (n < 1 || n > 3)) || (i > 0 && n != 3))
                return std::nullopt;
        }
        whole.remove(QLatin1Char(','));
    }
    // ".5" and "5." pass, "." alone does not.
    if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > fractionDigits)
        return std::nullopt;
    std::int64_t value = 0;
    for (QChar c : whole) {
        // Checked before the next digit is added, so value stays at 10^13 + 9 or less and its
        // hundredfold fits 64 bits. The test against '9' refuses digits of other scripts.
        if (!c.isDigit() || c.unicode() > '9' || value > 1'000'000'000'000LL)
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    std::int64_t cents = 0;
    // Runs for both places even when digits are missing, so ".5" counts as 50 cents.
    for (int i = 0; i < fractionDigits; ++i) {
        cents *= 10;
        if (i < fraction.size()) {
            const QChar c = fraction[i];
            if (c.unicode() < '0' || c.unicode() > '9')
                return std::nullopt;
            cents += c.unicode() - '0';
        }
    }
    const std::int64_t h = value * 100 + cents;
    return Amount::fromHundredths(negative ? -h : h);
}
