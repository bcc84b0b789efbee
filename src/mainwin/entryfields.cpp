/*
 * Ties the item window's entry fields to the members of ItemRecord and converts between stored
 * values and what the user sees and types. Each entry of one table holds a field's caption, place
 * and width with a pair of functions, one reading the member as text and one writing typed text
 * back. Dates and amounts pass through the conversion functions below, where an empty optional
 * means the text can't be stored. The write functions then leave the member unchanged without a
 * message, so a caller checks with typedTextStorable first and reports a refusal with
 * tellNotStorable.
 */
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
    // Being constexpr, the row can be tested by static_assert, so a control paired with the wrong
    // column stops the build instead of showing a wrong caption.
    constexpr const CaptionedField& field = captionedField(Column);
    static_assert(field.control == Control);
    return field;
}

// W is deduced from the member, and the build fails if the column's displayWidth differs from it.
// Two members of equal width could still be swapped unnoticed, as nothing else ties the member to
// the column.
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
            [member](const ItemRecord& item, const AmountsAndDates&) {
                return (item.*member).trimmed();
            },
            [member](ItemRecord& item, const QString& s, const AmountsAndDates&) {
                item.*member = s;
            }};
}

template <int Control, int Column>
FieldBinding money(Amount ItemRecord::*member, int row, int x, int width) {
    // Amount has no text width to compare, so the pairing of member and column is not checked here
    // beyond the control number.
    constexpr const CaptionedField& field = captioned<Control, Column>();
    return {Control,
            field.caption,
            FieldBinding::Money,
            field.displayWidth,
            row,
            true,
            x,
            width,
            [member](const ItemRecord& item, const AmountsAndDates& written) {
                return written.currencyText(item.*member);
            },
            [member](ItemRecord& item, const QString& s, const AmountsAndDates& written) {
                // Text that is no amount leaves the old value in place, while blank text stores a
                // default Amount.
                if (const auto a = amountForStorage(s, written))
                    item.*member = *a;
            }};
}
} // namespace

const std::vector<FieldBinding>& fieldBindings() {
    using R = ItemRecord;
    // Built once, on the first call, so the returned reference stays valid. The control names
    // don't tell what a field holds: MOV_RATING edits store and MOV_LENTTO edits location. Go by
    // the ItemField and the member. From row 3 on, the right-hand fields end at the same x: 355 +
    // 50 and 375 + 30 are both 405.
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
         [](const ItemRecord& item, const AmountsAndDates& written) {
             return dateTextForDisplay(item.buyDate.trimmed(), written);
         },
         [](ItemRecord& item, const QString& s, const AmountsAndDates& written) {
             if (const auto stored = dateTextForStorage(s, written))
                 item.buyDate = *stored;
         }},
    };
    return bindings;
}

// A date is stored as its day number in decimal digits. Anything else, such as "about 1990", fails
// toLong and is shown as it stands, as are zero and negative numbers.
QString dateTextForDisplay(const QString& stored, const AmountsAndDates& written) {
    bool digits = false;
    const long day = stored.toLong(&digits);
    if (!digits || day <= 0)
        return stored;
    return written.dateText(day);
}

// Blank text gives an engaged optional holding an empty string, which clears the date; nullopt
// means the text was refused. The two must not be confused.
std::optional<QString> dateTextForStorage(const QString& typed, const AmountsAndDates& written) {
    const QString s = typed.trimmed();
    if (s.isEmpty())
        return QString();
    // A two-digit year is the latest year ending in them that is not yet to come: things
    // are bought in the past.
    const QDate date = written.readDate(s, StdTime::date(StdTime::today()).year());
    // Day numbers below 1 are refused because dateTextForDisplay would show them as bare numbers,
    // not dates.
    if (!date.isValid() || StdTime::dayNumber(date) <= 0)
        return std::nullopt;
    return QString::number(StdTime::dayNumber(date));
}

void tellNotADate(const QString& typed, const AmountsAndDates& written) {
    Modal::message(QStringLiteral("\"%1\" is not a date. Type it as %2 or as 2021-03-15.")
                       .arg(typed.trimmed(), written.dateForm()),
                   QStringLiteral("Not a Date"), Modal::Icon::Exclamation);
}

std::optional<Amount> amountForStorage(const QString& typed, const AmountsAndDates& written) {
    if (typed.trimmed().isEmpty())
        return Amount();
    return written.readAmount(typed);
}

void tellNotAnAmount(const QString& typed, const AmountsAndDates& written) {
    Modal::message(QStringLiteral("\"%1\" is not an amount. Type it as %2.")
                       .arg(typed.trimmed(), written.amountForm()),
                   QStringLiteral("Not an Amount"), Modal::Icon::Exclamation);
}

// Text and Combo fields take whatever is typed. A date field can hold an old text that fails this
// test, so a caller must compare with the stored text before refusing it.
bool typedTextStorable(const FieldBinding& binding, const QString& typed,
                       const AmountsAndDates& written) {
    switch (binding.kind) {
    case FieldBinding::Date:
        return dateTextForStorage(typed, written).has_value();
    case FieldBinding::Money:
        return amountForStorage(typed, written).has_value();
    default:
        return true;
    }
}

// Meant for text that typedTextStorable refused: only Money and Date can get here that way, so
// whatever isn't Money is reported as a date.
void tellNotStorable(const FieldBinding& binding, const QString& typed,
                     const AmountsAndDates& written) {
    if (binding.kind == FieldBinding::Money)
        tellNotAnAmount(typed, written);
    else
        tellNotADate(typed, written);
}
