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
                if (const auto a = Amount::parse(s.isEmpty() ? QStringLiteral("0") : s))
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
        {Feq::MOV_LENDDATE, 16, FieldBinding::Date, 10, 10, true, 355, 50,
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
    return StdTime::date(day).toString(QStringLiteral("MM/dd/yyyy"));
}

std::optional<QString> dateTextForStorage(const QString& typed) {
    const QString s = typed.trimmed();
    if (s.isEmpty())
        return QString();
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = form.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!date.isValid() || StdTime::dayNumber(date) <= 0)
        return std::nullopt;
    return QString::number(StdTime::dayNumber(date));
}
