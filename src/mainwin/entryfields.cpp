#include "entryfields.h"

#include "controls.h"
#include "platform/modal.h"
#include "platform/stdtime.h"
#include "storage/captionedfields.h"

#include <QRegularExpression>

namespace {
// The member's caption and width come from its row of captionedFields; its control
// number there must be the one the window names.
template <int Control, int Column> constexpr const CaptionedField& captioned() {
    constexpr const CaptionedField& field = captionedField(Column);
    static_assert(field.control == Control);
    return field;
}

template <int Control, int Column, int W>
FieldBinding text(FixedText<W> ItemRecord::*member, int row, bool right, int x, int width,
                  FieldBinding::Kind kind = FieldBinding::Text) {
    constexpr const CaptionedField& field = captioned<Control, Column>();
    static_assert(field.displayWidth == W);
    return {Control,
            field.caption,
            kind,
            W,
            row,
            right,
            x,
            width,
            [member](const ItemRecord& item) { return (item.*member).trimmed(); },
            [member](ItemRecord& item, const QString& s) { item.*member = s; }};
}

template <int Control, int Column>
FieldBinding money(Amount ItemRecord::*member, int row, int x, int width) {
    constexpr const CaptionedField& field = captioned<Control, Column>();
    return {Control,
            field.caption,
            FieldBinding::Money,
            field.displayWidth,
            row,
            true,
            x,
            width,
            [member](const ItemRecord& item) { return (item.*member).toCurrencyText(); },
            [member](ItemRecord& item, const QString& s) {
                if (const auto a = amountForStorage(s))
                    item.*member = *a;
            }};
}
} // namespace

const std::vector<FieldBinding>& fieldBindings() {
    using R = ItemRecord;
    static const std::vector<FieldBinding> bindings = {
        text<Feq::MOV_TITLE, ItemField::Title>(&R::title, 1, false, 239, 150),
        text<Feq::MOV_CATEGORY, ItemField::Category>(&R::category, 2, false, 239, 100,
                                                     FieldBinding::Combo),
        text<Feq::MOV_ARTIST, ItemField::Room>(&R::room, 3, false, 239, 70, FieldBinding::Combo),
        text<Feq::MOV_RATING, ItemField::Store>(&R::store, 3, true, 355, 50),
        text<Feq::MOV_LOCATION, ItemField::Brand>(&R::brand, 4, false, 239, 70),
        text<Feq::MOV_LENGTH, ItemField::Serial>(&R::serial, 4, true, 355, 50),
        text<Feq::MOV_MEDIA, ItemField::Model>(&R::model, 5, false, 239, 70),
        money<Feq::MOV_VALUE, ItemField::Value>(&R::value, 5, 355, 50),
        text<Feq::MOV_LABEL, ItemField::Insured>(&R::insured, 6, false, 239, 70),
        text<Feq::MOV_COPYDATE, ItemField::Warranty>(&R::warranty, 6, true, 375, 30),
        text<Feq::MOV_ENGINEER, ItemField::Heir>(&R::heir, 7, false, 239, 70),
        text<Feq::MOV_CUSTOM1, ItemField::Custom1>(&R::custom1, 7, true, 355, 50),
        text<Feq::MOV_PRODUCER, ItemField::Quantity>(&R::quantity, 8, false, 239, 70),
        text<Feq::MOV_CUSTOM2, ItemField::Custom2>(&R::custom2, 8, true, 355, 50),
        text<Feq::MOV_CONDITION, ItemField::Condition>(&R::condition, 9, false, 239, 70),
        money<Feq::MOV_BUYPRICE, ItemField::BuyPrice>(&R::buyPrice, 9, 355, 50),
        text<Feq::MOV_LENTTO, ItemField::Location>(&R::location, 10, false, 239, 70),
        // As wide as what it stores: a text a file holds in it is shown whole.
        {Feq::MOV_LENDDATE, captioned<Feq::MOV_LENDDATE, ItemField::BuyDate>().caption,
         FieldBinding::Date, decltype(ItemRecord::buyDate)::width, 10, true, 355, 50,
         [](const ItemRecord& item) { return dateTextForDisplay(item.buyDate.trimmed()); },
         [](ItemRecord& item, const QString& s) {
             if (const auto stored = dateTextForStorage(s))
                 item.buyDate = *stored;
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

void tellNotADate(const QString& typed) {
    Modal::message(QStringLiteral("\"%1\" is not a date. Type it as month/day/year "
                                  "(3/15/2021 or 3/15/21) or as 2021-03-15.")
                       .arg(typed.trimmed()),
                   QStringLiteral("Not a Date"), Modal::Icon::Exclamation);
}

std::optional<Amount> amountForStorage(const QString& typed) {
    if (typed.trimmed().isEmpty())
        return Amount();
    return Amount::parse(typed);
}

void tellNotAnAmount(const QString& typed) {
    Modal::message(QStringLiteral("\"%1\" is not an amount. Type it as a plain number with a "
                                  "point before the cents (1234.50), commas only between "
                                  "groups of three digits (1,234.50).")
                       .arg(typed.trimmed()),
                   QStringLiteral("Not an Amount"), Modal::Icon::Exclamation);
}

bool typedTextStorable(const FieldBinding& binding, const QString& typed) {
    switch (binding.kind) {
    case FieldBinding::Date:
        return dateTextForStorage(typed).has_value();
    case FieldBinding::Money:
        return amountForStorage(typed).has_value();
    default:
        return true;
    }
}

void tellNotStorable(const FieldBinding& binding, const QString& typed) {
    if (binding.kind == FieldBinding::Money)
        tellNotAnAmount(typed);
    else
        tellNotADate(typed);
}
