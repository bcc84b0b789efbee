/*
 * Writes amounts and dates in the form the user chose, reads typed text back, and loads and stores
 * that choice in a settings file. Amount works in the point form, so for the comma form the marks
 * are swapped after writing plain text and before parsing. Currency text is built here directly
 * from the hundredths. A date is shown from a day number but read into a QDate, which is invalid
 * when the text is no date.
 */
#include "amountsanddates.h"

#include "settings.h"
#include "stdtime.h"

#include <QRegularExpression>

namespace {
const QString section = QStringLiteral("AmountsAndDates");

bool withComma(const AmountsAndDates& w) {
    return w.mark == AmountsAndDates::DecimalMark::Comma;
}

// The marks of a text written with the comma turned into the point's, and back.
QString swappedMarks(QString text) {
    // Both marks change in one pass, so 1.234,50 becomes 1,234.50; replacing one after the other
    // would merge them into a single mark.
    for (QChar& c : text)
        if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char(','))
            c = QLatin1Char('.');
    return text;
}

// Picks the latest year with these two digits that is not after thisYear: in 2024, 24 gives 2024,
// while 25 first gives 2025 and so falls back to 1925.
int fullYear(int twoDigits, int thisYear) {
    const int year = thisYear - thisYear % 100 + twoDigits;
    return year > thisYear ? year - 100 : year;
}
} // namespace

QString AmountsAndDates::currencyText(Amount amount, Zero zero) const {
    if (amount.isZero() && zero == Zero::Blank)
        return {};
    // Splitting the magnitude keeps the sign out of both the quotient and the remainder: -2050
    // gives 20 and 50, and the sign is put in front later.
    const std::int64_t magnitude =
        amount.hundredths() < 0 ? -amount.hundredths() : amount.hundredths();
    const QChar group = withComma(*this) ? QLatin1Char('.') : QLatin1Char(',');
    QString whole = QString::number(magnitude / 100);
    // Working from the right keeps the remaining positions valid after each insertion: 1234567
    // gets marks at 4 and then 1, giving 1,234,567. Stopping above 0 keeps a mark from leading
    // 123.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, group);
    const QString sign = amount.hundredths() < 0 ? QStringLiteral("-") : QString();
    // Padded to two digits, so 5 hundredths become 05.
    const QString cents = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    if (!withComma(*this))
        return sign + currency + whole + QLatin1Char('.') + cents;
    const QString number = sign + whole + QLatin1Char(',') + cents;
    return currency.isEmpty() ? number : number + QLatin1Char(' ') + currency;
}

QString AmountsAndDates::plainText(Amount amount) const {
    return withComma(*this) ? swappedMarks(amount.toPlainText()) : amount.toPlainText();
}

std::optional<Amount> AmountsAndDates::readAmount(const QString& typed) const {
    QString s = typed.trimmed();
    QString sign;
    // The sign comes off first so that the symbol behind it can be found: -$20.00 is parsed as
    // -20.00.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        sign = s.left(1);
        s = s.mid(1).trimmed();
    }
    if (!currency.isEmpty()) {
        if (s.startsWith(currency))
            s = s.mid(currency.size()).trimmed();
        else if (s.endsWith(currency))
            s = s.chopped(currency.size()).trimmed();
    }
    // Amount::parse takes a sign and a currency sign itself, so leftovers must be refused here:
    // with $ chosen, $-5 would otherwise pass as -5, and with another symbol chosen, $5 would pass
    // as well.
    if (s.startsWith(QLatin1Char('$')) || s.startsWith(QLatin1Char('-')) ||
        s.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return Amount::parse(sign + (withComma(*this) ? swappedMarks(s) : s));
}

QString AmountsAndDates::amountForm() const {
    if (withComma(*this))
        return QStringLiteral("a plain number with a comma before the cents (1234,50), points "
                              "only between groups of three digits (1.234,50)");
    return QStringLiteral("a plain number with a point before the cents (1234.50), commas only "
                          "between groups of three digits (1,234.50)");
}

QString AmountsAndDates::dateText(long dayNumber) const {
    if (dates == DateOrder::DayMonthYear)
        return StdTime::date(dayNumber).toString(QStringLiteral("dd.MM.yyyy"));
    return StdTime::dateText(dayNumber);
}

QDate AmountsAndDates::readDate(const QString& typed, int thisYear) const {
    static const QRegularExpression monthFirst(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    // The \2 demands the same separator twice: 15.3.2021 and 15/3/2021 match, 15.3/2021 does not.
    // It also takes up a capture group, so the month is group 3 and the year group 4.
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})([./])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString s = typed.trimmed();
    const auto year = [&](const QString& digits) {
        return digits.size() == 2 ? fullYear(digits.toInt(), thisYear) : digits.toInt();
    };
    // A text that matches the chosen order is settled here, even if its numbers form no date: with
    // the day first, 3/15/2021 asks for month 15 and comes back invalid instead of being read the
    // other way round.
    if (dates == DateOrder::DayMonthYear) {
        if (const auto m = dayFirst.match(s); m.hasMatch())
            return QDate(year(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt());
    } else if (const auto m = monthFirst.match(s); m.hasMatch()) {
        return QDate(year(m.captured(3)), m.captured(1).toInt(), m.captured(2).toInt());
    }
    // The year-first form is accepted under either order; its four-digit year needs no century.
    if (const auto m = iso.match(s); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

QString AmountsAndDates::dateForm() const {
    if (dates == DateOrder::DayMonthYear)
        return QStringLiteral("day.month.year (15.3.2021 or 15.3.21)");
    return QStringLiteral("month/day/year (3/15/2021 or 3/15/21)");
}

// Only the exact words comma and day/month/year move away from the defaults, so a missing or
// unknown word leaves the point and the month first.
AmountsAndDates readAmountsAndDates(const QString& settingsFile) {
    AmountsAndDates chosen;
    chosen.currency =
        Settings::get(settingsFile, section, QStringLiteral("Currency"), chosen.currency);
    if (Settings::get(settingsFile, section, QStringLiteral("DecimalMark")) ==
        QLatin1String("comma"))
        chosen.mark = AmountsAndDates::DecimalMark::Comma;
    if (Settings::get(settingsFile, section, QStringLiteral("DateOrder")) ==
        QLatin1String("day/month/year"))
        chosen.dates = AmountsAndDates::DateOrder::DayMonthYear;
    return chosen;
}

// The words written must match those readAmountsAndDates compares with. The first write that fails
// ends the chain, and the later keys are not attempted.
bool keepAmountsAndDates(const QString& settingsFile, const AmountsAndDates& chosen) {
    return Settings::put(settingsFile, section, QStringLiteral("Currency"), chosen.currency) &&
           Settings::put(settingsFile, section, QStringLiteral("DecimalMark"),
                         withComma(chosen) ? QStringLiteral("comma") : QStringLiteral("point")) &&
           Settings::put(settingsFile, section, QStringLiteral("DateOrder"),
                         chosen.dates == AmountsAndDates::DateOrder::DayMonthYear
                             ? QStringLiteral("day/month/year")
                             : QStringLiteral("month/day/year"));
}
