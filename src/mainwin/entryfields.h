#pragma once

#include <QString>
#include <functional>

// One item field of the main window: its control, the name that prompts it, its
// place in the design layout and how it reads and writes MOV.
struct FieldBinding {
    enum Kind { Text, Combo, Money, Date };
    int control;
    int fieldName; // n of FIELD[n]
    Kind kind;
    int width;  // characters it holds
    int row;    // 1..10 of the two columns
    bool right; // right column
    int x, widthUnits;
    std::function<QString()> read;
    std::function<void(const QString&)> write;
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
