#include "entryfields.h"

#include "controls.h"
#include "platform/stdtime.h"
#include "storage/itemrecord.h"

#include <QRegularExpression>

namespace {
template <int W>
FieldBinding text(int control, int name, FixedText<W> ItemRecord::*member, int row, bool right,
                  int x, int width, FieldBinding::Kind kind = FieldBinding::Text) {
    return {control,
            name,
            kind,
            W,
            row,
            right,
            x,
            width,
            [member] { return (MOV.*member).trimmed(); },
            [member](const QString& s) { MOV.*member = s; }};
}

FieldBinding money(int control, int name, Amount ItemRecord::*member, int row, int x, int width) {
    return {control,
            name,
            FieldBinding::Money,
            11,
            row,
            true,
            x,
            width,
            [member] { return (MOV.*member).toCurrencyText(); },
            [member](const QString& s) {
                // Grouping is the user's to type: commas anywhere in the whole part.
                const QString plain = QString(s).remove(QLatin1Char(','));
                if (const auto a = Amount::parse(plain.isEmpty() ? QStringLiteral("0") : plain))
                    MOV.*member = *a;
            }};
}
} // namespace

const std::vector<FieldBinding>& fieldBindings() {
    using R = ItemRecord;
    static const std::vector<FieldBinding> bindings = {
        text(Feq::MOV_TITLE, 1, &R::TITLE, 1, false, 239, 150),
        text(Feq::MOV_CATEGORY, 2, &R::CATEGORY, 2, false, 239, 100, FieldBinding::Combo),
        text(Feq::MOV_ARTIST, 3, &R::ARTIST, 3, false, 239, 70, FieldBinding::Combo),
        text(Feq::MOV_RATING, 6, &R::RATING, 3, true, 355, 50),
        text(Feq::MOV_LOCATION, 4, &R::LOCATION, 4, false, 239, 70),
        text(Feq::MOV_LENGTH, 7, &R::LENGTH, 4, true, 355, 50),
        text(Feq::MOV_MEDIA, 5, &R::MEDIA, 5, false, 239, 70),
        money(Feq::MOV_VALUE, 8, &R::VALUE, 5, 355, 50),
        text(Feq::MOV_LABEL, 9, &R::LABEL, 6, false, 239, 70),
        text(Feq::MOV_COPYDATE, 10, &R::COPYDATE, 6, true, 375, 30),
        text(Feq::MOV_ENGINEER, 11, &R::ENGINEER, 7, false, 239, 70),
        text(Feq::MOV_CUSTOM1, 17, &R::CUSTOM1, 7, true, 355, 50),
        text(Feq::MOV_PRODUCER, 12, &R::PRODUCER, 8, false, 239, 70),
        text(Feq::MOV_CUSTOM2, 18, &R::CUSTOM2, 8, true, 355, 50),
        text(Feq::MOV_CONDITION, 13, &R::CONDITION, 9, false, 239, 70),
        money(Feq::MOV_BUYPRICE, 14, &R::BUYPRICE, 9, 355, 50),
        text(Feq::MOV_LENTTO, 15, &R::LENTTO, 10, false, 239, 70),
        // As wide as what it stores: a text a file holds in it is shown whole.
        {Feq::MOV_LENDDATE, 16, FieldBinding::Date, MOV.LENDDATE.width, 10, true, 355, 50,
         [] { return dateTextForDisplay(MOV.LENDDATE.trimmed()); },
         [](const QString& s) {
             if (const auto stored = dateTextForStorage(s))
                 MOV.LENDDATE = *stored;
         }},
    };
    return bindings;
}

QString dateTextForDisplay(const QString& stored) {
    bool digits = false;
    const long day = stored.toLong(&digits);
    if (!digits || day <= 0)
        return stored;
    return StdTime::dateText(day);
}

namespace {
// A two-digit year is the latest year ending in them that is not yet to come: things
// are bought in the past.
int fullYear(int twoDigits) {
    const int thisYear = StdTime::date(StdTime::today()).year();
    const int year = thisYear - thisYear % 100 + twoDigits;
    return year > thisYear ? year - 100 : year;
}

QDate typedDate(const QString& s) {
    static const QRegularExpression monthFirst(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (const auto m = monthFirst.match(s); m.hasMatch()) {
        const int year =
            m.captured(3).size() == 2 ? fullYear(m.captured(3).toInt()) : m.captured(3).toInt();
        return QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
    }
    if (const auto m = iso.match(s); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}
} // namespace

std::optional<QString> dateTextForStorage(const QString& typed) {
    const QString s = typed.trimmed();
    if (s.isEmpty())
        return QString();
    const QDate date = typedDate(s);
    if (!date.isValid() || StdTime::dayNumber(date) <= 0)
        return std::nullopt;
    return QString::number(StdTime::dayNumber(date));
}
