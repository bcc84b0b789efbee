/*
 * Turns the text of table cells into amounts and day numbers. For amounts, DecimalEvidence
 * collects votes from sample texts through note(), and its mark() gives the decimal mark that
 * readSheetAmount() needs. That function strips sign and currency, splits the rest at the decimal
 * mark and works in whole hundredths, so no floating point is involved. readSheetDate() tries four
 * patterns and checks the result against the calendar. In both readers blank text is a valid
 * value, while text that cannot be read gives nullopt.
 */
#include "sheetvalues.h"

#include "platform/stdtime.h"

#include <QDate>
#include <QRegularExpression>

namespace {
bool isGroupBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QChar(0x00a0) || c == QChar(0x202f) ||
           c == QLatin1Char('\'') || c == QChar(0x2019);
}

// The number with its sign and currency taken off; false when the sign is given twice.
bool stripSignAndCurrency(QString& s, bool& negative) {
    // Parentheses mean a negative amount and count as a sign, so "(-5)" has two and is refused.
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{3}\\s*|\\s*[A-Za-z]{3}$"));
    negative = false;
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    // Each pass takes one mark off either end, so their order does not matter: "USD 12.50-" loses
    // the minus, then the code, and leaves "12.50". Letters alone, as in "USD", stay and are
    // refused later as no amount.
    for (bool changed = true; changed && !s.isEmpty();) {
        changed = false;
        const QChar first = s.front();
        const QChar last = s.back();
        if (first.category() == QChar::Symbol_Currency) {
            s.remove(0, 1);
            changed = true;
        } else if (last.category() == QChar::Symbol_Currency) {
            s.chop(1);
            changed = true;
        } else if (first == QLatin1Char('-') || first == QChar(0x2212) ||
                   last == QLatin1Char('-')) {
            if (negative)
                return false;
            negative = true;
            if (first == QLatin1Char('-') || first == QChar(0x2212))
                s.remove(0, 1);
            else
                s.chop(1);
            changed = true;
        } else if (first == QLatin1Char('+')) {
            s.remove(0, 1);
            changed = true;
        } else if (const auto m = code.match(s); m.hasMatch() && s.size() > 3) {
            s.remove(m.capturedStart(), m.capturedLength());
            changed = true;
        }
        s = s.trimmed();
    }
    return true;
}

// Whole digits with groups of three after the first, each group after a mark.
bool readWhole(QStringView s, QChar groupMark, std::int64_t& whole) {
    whole = 0;
    int digitsInGroup = 0;
    bool grouped = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            // Tested before the multiplication, this limits whole to 16 digits, so the caller's
            // whole * 100 + cents still fits in 64 bits.
            if (whole > 999'999'999'999'999LL)
                return false;
            whole = whole * 10 + (c.unicode() - '0');
            ++digitsInGroup;
            continue;
        }
        // The first group may have one to three digits, each later one exactly three: "1,234,567"
        // passes, "12,34" and "1234,567" do not. Blanks and apostrophes group under either decimal
        // mark.
        const bool isMark = c == groupMark || (isGroupBlank(c) && groupMark != QLatin1Char('\''));
        if (!isMark || digitsInGroup == 0 || (grouped && digitsInGroup != 3) ||
            (!grouped && digitsInGroup > 3))
            return false;
        grouped = true;
        digitsInGroup = 0;
    }
    return digitsInGroup > 0 && (!grouped || digitsInGroup == 3);
}
} // namespace

// Casts at most one vote for a text. With both marks present the later one is the decimal:
// "1.234,50" votes for the comma. A mark that repeats must be grouping, so the vote goes to the
// other one.
void DecimalEvidence::note(const QString& text) {
    const qsizetype lastPoint = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = text.lastIndexOf(QLatin1Char(','));
    if (lastPoint >= 0 && lastComma >= 0) {
        (lastPoint > lastComma ? point_ : comma_)++;
        return;
    }
    const qsizetype at = std::max(lastPoint, lastComma);
    if (at < 0)
        return;
    const QChar mark = text[at];
    qsizetype digitsAfter = 0;
    while (at + 1 + digitsAfter < text.size() && text[at + 1 + digitsAfter].isDigit())
        ++digitsAfter;
    // "1,234" and "1.234" may be either; "1,234,567" is grouping.
    if (text.count(mark) > 1)
        (mark == QLatin1Char('.') ? comma_ : point_)++;
    else if (digitsAfter != 3)
        (mark == QLatin1Char('.') ? point_ : comma_)++;
}

// A tie, or no evidence at all, gives the point.
DecimalMark DecimalEvidence::mark() const {
    return comma_ > point_ ? DecimalMark::Comma : DecimalMark::Point;
}

// Guess is treated as Point here, so a caller that wants the mark guessed must settle it first.
// why may be null and is written only on failure.
std::optional<Amount> readSheetAmount(const QString& text, DecimalMark mark, QString* why) {
    const auto fail = [why](const QString& reason) -> std::optional<Amount> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    QString s = text;
    bool negative = false;
    if (!stripSignAndCurrency(s, negative))
        return fail(QStringLiteral("it has two signs"));
    // A blank cell gives a default Amount, but a lone "-" or currency sign is an error.
    if (s.isEmpty())
        return text.trimmed().isEmpty() ? std::optional<Amount>(Amount())
                                        : fail(QStringLiteral("it has no digits"));
    const QChar decimal = mark == DecimalMark::Comma ? QLatin1Char(',') : QLatin1Char('.');
    const QChar group = mark == DecimalMark::Comma ? QLatin1Char('.') : QLatin1Char(',');
    const qsizetype at = s.lastIndexOf(decimal);
    const QStringView wholePart = at < 0 ? QStringView(s) : QStringView(s).left(at);
    const QStringView fraction = at < 0 ? QStringView() : QStringView(s).mid(at + 1);
    std::int64_t whole = 0;
    // ".50" and "5." are accepted, a lone "." is not. In "1.2.3" the earlier point stays in the
    // whole part, where readWhole() refuses it.
    if (!(wholePart.isEmpty() && !fraction.isEmpty()) && !readWhole(wholePart, group, whole))
        return fail(QStringLiteral("it is not an amount"));
    std::int64_t cents = 0;
    for (qsizetype i = 0; i < fraction.size(); ++i) {
        if (!fraction[i].isDigit() || fraction[i].unicode() >= 128)
            return fail(QStringLiteral("it is not an amount"));
        // Further decimals may only be zeros: "12.500" is read as 12.50, while "12.505" is refused
        // rather than rounded.
        if (i >= 2 && fraction[i] != QLatin1Char('0'))
            return fail(QStringLiteral("it has more than two decimals"));
        if (i < 2)
            cents = cents * 10 + (fraction[i].unicode() - '0');
    }
    // A single decimal stands for tenths: "1,234.5" gives cents 5, then 50, and 123450 hundredths.
    if (fraction.size() == 1)
        cents *= 10;
    const std::int64_t hundredths = whole * 100 + cents;
    const Amount amount = Amount::fromHundredths(negative ? -hundredths : hundredths);
    if (!amount.fitsDigits(9))
        return fail(QStringLiteral("it has more than 7 digits before the decimals"));
    return amount;
}

namespace {
// A two-digit year never lands after the current one: in 2025, "25" is 2025 and "26" is 1926.
// Other years pass unchanged.
int fullYear(int year, qsizetype digits) {
    if (digits != 2)
        return year;
    const int thisYear = StdTime::date(StdTime::today()).year();
    const int full = thisYear - thisYear % 100 + year;
    return full > thisYear ? full - 100 : full;
}

// "May", "may.", "September", "Sept": 1 to 12; 0 for no month's name.
int monthOfName(QString name) {
    static const QStringList months = QStringLiteral("january february march april may june july "
                                                     "august september october november december")
                                          .split(QLatin1Char(' '));
    name = name.toLower();
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    for (int i = 0; i < months.size(); ++i)
        if (name == months[i] || name == months[i].left(3) || (i == 8 && name == u"sept"))
            return i + 1;
    return 0;
}

// Day numbers of zero or less are refused, because readSheetDate() returns 0 for a blank cell.
std::optional<long> dayOf(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid() || StdTime::dayNumber(date) <= 0)
        return std::nullopt;
    return StdTime::dayNumber(date);
}
} // namespace

// dayFirst matters only for all-numeric dates that do not begin with the year. Once a pattern
// matches, its result is final, and no other reading is tried.
std::optional<long> readSheetDate(const QString& text, bool dayFirst) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return 0L;
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})([T ].*)?$"));
    // The \2 demands the same separator twice, so "3/4-2024" does not match. A time after a blank
    // is ignored.
    static const QRegularExpression numeric(
        QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{2}|\\d{4})( .*)?$"));
    static const QRegularExpression named(
        QStringLiteral("^(\\d{1,2})[- ]([A-Za-z]+\\.?)[-, ]+(\\d{2}|\\d{4})$"));
    static const QRegularExpression nameFirst(
        QStringLiteral("^([A-Za-z]+\\.?) (\\d{1,2}),? (\\d{4})$"));
    if (const auto m = iso.match(s); m.hasMatch())
        return dayOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = numeric.match(s); m.hasMatch()) {
        const int first = m.captured(1).toInt();
        const int second = m.captured(3).toInt();
        const int year = fullYear(m.captured(4).toInt(), m.captured(4).size());
        // "03/04/2024" is 3 April with dayFirst and 4 March without. The order is not swapped to
        // rescue a date: "25/12/2024" without dayFirst asks for month 25 and gives nullopt.
        return dayFirst ? dayOf(year, second, first) : dayOf(year, first, second);
    }
    if (const auto m = named.match(s); m.hasMatch()) {
        const int month = monthOfName(m.captured(2));
        if (month == 0)
            return std::nullopt;
        return dayOf(fullYear(m.captured(3).toInt(), m.captured(3).size()), month,
                     m.captured(1).toInt());
    }
    if (const auto m = nameFirst.match(s); m.hasMatch()) {
        const int month = monthOfName(m.captured(1));
        if (month == 0)
            return std::nullopt;
        return dayOf(m.captured(3).toInt(), month, m.captured(2).toInt());
    }
    return std::nullopt;
}
