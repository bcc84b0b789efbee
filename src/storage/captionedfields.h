#pragma once

#include "fieldnames.h"
#include "itemrecord.h"

#include <array>

// Which of the user's names captions each of the eighteen captioned members of an
// item, in the order of the main window's entries.
struct CaptionedField {
    int column;       // where the member stands in a Row (ItemField)
    int caption;      // n of FIELD[n]
    int control;      // the main window's entry; its names are the window's own
    int displayWidth; // characters its entry holds
};

inline constexpr std::array<CaptionedField, FIELDCOUNT> captionedFields = {{
    {ItemField::TITLE, 1, 598, 100},     // "Item"
    {ItemField::CATEGORY, 2, 600, 80},   // "Category"
    {ItemField::ARTIST, 3, 602, 80},     // "Room"
    {ItemField::RATING, 6, 604, 30},     // "Store"
    {ItemField::LOCATION, 4, 606, 80},   // "Brand"
    {ItemField::LENGTH, 7, 608, 25},     // "Serial #"
    {ItemField::MEDIA, 5, 610, 80},      // "Model"
    {ItemField::VALUE, 8, 612, 11},      // "Value"
    {ItemField::LABEL, 9, 614, 50},      // "Insured"
    {ItemField::COPYDATE, 10, 616, 50},  // "Warranty"
    {ItemField::ENGINEER, 11, 618, 50},  // "Heir"
    {ItemField::CUSTOM1, 17, 620, 50},   // "Custom1"
    {ItemField::PRODUCER, 12, 622, 80},  // "Quantity"
    {ItemField::CUSTOM2, 18, 624, 50},   // "Custom2"
    {ItemField::CONDITION, 13, 626, 80}, // "Condition"
    {ItemField::BUYPRICE, 14, 628, 11},  // "Buy Price"
    {ItemField::LENTTO, 15, 630, 50},    // "Location"
    {ItemField::LENDDATE, 16, 632, 20},  // "Buy Date"
}};

// The row of the member at the given column; the column must be captioned.
constexpr const CaptionedField& captionedField(int column) {
    for (const CaptionedField& field : captionedFields)
        if (field.column == column)
            return field;
    throw "not a captioned column";
}
