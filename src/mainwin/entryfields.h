#pragma once

#include "platform/amountsanddates.h"
#include "storage/itemrecord.h"

#include <QString>
#include <functional>
#include <optional>

// One item field of the main window: its control, the name that prompts it, its
// place in the design layout and how it reads and writes the shown item, amounts and dates
// written as the user chose.
struct FieldBinding {
    enum Kind { Text, Combo, Money, Date };
    int control;
    int fieldName; // n of the user's name that captions it
    Kind kind;
    int width;  // characters it holds
    int row;    // 1..10 of the two columns
    bool right; // right column
    int x, widthUnits;
    std::function<QString(const ItemRecord&, const AmountsAndDates&)> read;
    std::function<void(ItemRecord&, const QString&, const AmountsAndDates&)> write;
};

// The eighteen fields in control order.
const std::vector<FieldBinding>& fieldBindings();

// "Buy Date" holds a standard day number as digits; shown in the order chosen.
QString dateTextForDisplay(const QString& stored, const AmountsAndDates& written);
// Typed in the order chosen or as YYYY-MM-DD. Empty stays empty; an impossible date
// gives nothing.
std::optional<QString> dateTextForStorage(const QString& typed, const AmountsAndDates& written);
// Tells that the typed text is no date and how to type one.
void tellNotADate(const QString& typed, const AmountsAndDates& written);
// Blank is zero; otherwise a plain number, the other mark only between groups of three digits.
std::optional<Amount> amountForStorage(const QString& typed, const AmountsAndDates& written);
void tellNotAnAmount(const QString& typed, const AmountsAndDates& written);
// Whether the field can store the text as typed; dates and amounts must be ones.
bool typedTextStorable(const FieldBinding& binding, const QString& typed,
                       const AmountsAndDates& written);
// Tells that the text is no date or no amount and how to type one.
void tellNotStorable(const FieldBinding& binding, const QString& typed,
                     const AmountsAndDates& written);
