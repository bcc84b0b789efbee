/*
 * Turns a stored field value into the text a report shows for it, choosing the form by the first
 * characters of the picture. A value may arrive as a number or as text, so it is first brought to
 * the kind the picture needs. A picture of no known kind shows the text without its trailing
 * blanks.
 */
#include "picture.h"

#include "platform/amount.h"
#include "platform/fixedtext.h"

namespace {
QString asText(const FieldValue& value) {
    if (const auto* s = std::get_if<QString>(&value))
        return *s;
    return QString::number(std::get<std::int64_t>(value));
}

std::int64_t asNumber(const FieldValue& value) {
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return *n;
    // Text that is not a whole number counts as 0, which is why dayNumber checks the digits
    // separately.
    return std::get<QString>(value).trimmed().toLongLong();
}

// 0 when no digit stands at from, so "@s" alone shows nothing.
int digitsAfter(const QString& picture, qsizetype from) {
    qsizetype end = from;
    while (end < picture.size() && picture[end].isDigit())
        ++end;
    return picture.mid(from, end - from).toInt();
}
} // namespace

QString formatPicture(const QString& picture, const FieldValue& value,
                      const AmountsAndDates& written) {
    if (picture.isEmpty())
        return withoutTrailingBlanks(asText(value));
    const QChar kind = picture[0].toLower();
    if (kind == QLatin1Char('@') && picture.size() > 1) {
        const int width = digitsAfter(picture, 2);
        // Keeps the last digits: 123456 under "@n5" shows 23456.
        if (picture[1].toLower() == QLatin1Char('n'))
            return QString::number(asNumber(value)).right(width);
        // A text longer than its field shows that it was cut, as one cut by its box.
        const QString whole = withoutTrailingBlanks(asText(value));
        if (whole.size() <= width || width < 1)
            return whole.left(width);
        qsizetype shown = width - 1;
        // A character stored as two units is dropped whole rather than cut in half.
        if (shown > 0 && whole[shown - 1].isHighSurrogate())
            --shown;
        return withoutTrailingBlanks(whole.left(shown)) + QStringLiteral("\u2026");
    }
    if (kind == QLatin1Char('n')) {
        const Amount amount = Amount::fromHundredths(asNumber(value));
        if (amount.isZero() && picture.endsWith(QLatin1Char('B'), Qt::CaseInsensitive))
            return {};
        QString text = written.currencyText(amount, AmountsAndDates::Zero::Shown);
        // Without a $ in the picture the currency sign is taken out of the finished text, with any
        // blank it leaves at the ends.
        if (!picture.contains(QLatin1Char('$')) && !written.currency.isEmpty())
            text = text.remove(written.currency).trimmed();
        return text;
    }
    if (kind == QLatin1Char('d')) {
        // A date field holds its day number as digits; any other text shows as it stands.
        if (const std::optional<long> day = dayNumber(value))
            return written.dateText(*day);
        return withoutTrailingBlanks(asText(value));
    }
    return withoutTrailingBlanks(asText(value));
}

std::optional<long> dayNumber(const FieldValue& value) {
    const long day = long(asNumber(value));
    bool digits = true;
    if (const auto* text = std::get_if<QString>(&value))
        text->trimmed().toLong(&digits);
    // Day 0 is accepted; empty text fails the digit check and gives none.
    if (!digits || day < 0)
        return std::nullopt;
    return day;
}

bool showsNumber(const QString& picture) {
    return picture.startsWith(QLatin1Char('n'), Qt::CaseInsensitive) ||
           picture.startsWith(QLatin1String("@n"), Qt::CaseInsensitive);
}
