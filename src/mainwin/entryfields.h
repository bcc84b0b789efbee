#pragma once

#include "platform/amount.h"
#include "storage/itemrecord.h"

#include <QString>
#include <functional>
#include <optional>

// One item field of the main window: its control, the name that prompts it, its
// place in the design layout and how it reads and writes the shown item.
struct FieldBinding {
    enum Kind { Text, Combo, Money, Date };
    int control;
    int fieldName; // n of the user's name that captions it
    Kind kind;
    int width;  // characters it holds
    int row;    // 1..10 of the two columns
    bool right; // right column
    int x, widthUnits;
    std::function<QString(const ItemRecord&)> read;
    std::function<void(ItemRecord&, const QString&)> write;
};

// The eighteen fields in control order.
const std::vector<FieldBinding>& fieldBindings();

// "Buy Date" holds a standard day number as digits; shown as MM/dd/yyyy.
QString dateTextForDisplay(const QString& stored);
// Typed as M/D/YYYY, M/D/YY or YYYY-MM-DD. Empty stays empty; an impossible date
// gives nothing.
std::optional<QString> dateTextForStorage(const QString& typed);
// Tells that the typed text is no date and how to type one.
void tellNotADate(const QString& typed);
// Blank is zero; otherwise a plain number, commas only between groups of three digits.
std::optional<Amount> amountForStorage(const QString& typed);
void tellNotAnAmount(const QString& typed);
// Whether the field can store the text as typed; dates and amounts must be ones.
bool typedTextStorable(const FieldBinding& binding, const QString& typed);
// Tells that the text is no date or no amount and how to type one.
void tellNotStorable(const FieldBinding& binding, const QString& typed);
