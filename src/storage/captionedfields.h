#pragma once

#include "fieldnames.h"
#include "fieldtable.h"
#include "itemrecord.h"

#include <array>

// Which of the user's names captions each of the eighteen captioned members of an
// item, in the order of the main window's entries.
struct CaptionedField {
    int column;       // where the member stands in a Row (ItemField)
    int caption;      // n of the user's name that captions it
    int control;      // the main window's entry; its names are the window's own
    int displayWidth; // characters its entry holds
};

inline constexpr std::array<CaptionedField, FIELDCOUNT> captionedFields = {{
    {ItemField::Title, 1, 598, 100},     // "Item"
    {ItemField::Category, 2, 600, 80},   // "Category"
    {ItemField::Room, 3, 602, 80},       // "Room"
    {ItemField::Store, 6, 604, 30},      // "Store"
    {ItemField::Brand, 4, 606, 80},      // "Brand"
    {ItemField::Serial, 7, 608, 25},     // "Serial #"
    {ItemField::Model, 5, 610, 80},      // "Model"
    {ItemField::Value, 8, 612, 11},      // "Value"
    {ItemField::Insured, 9, 614, 50},    // "Insured"
    {ItemField::Warranty, 10, 616, 50},  // "Warranty"
    {ItemField::Heir, 11, 618, 50},      // "Heir"
    {ItemField::Custom1, 17, 620, 50},   // "Custom1"
    {ItemField::Quantity, 12, 622, 80},  // "Quantity"
    {ItemField::Custom2, 18, 624, 50},   // "Custom2"
    {ItemField::Condition, 13, 626, 80}, // "Condition"
    {ItemField::BuyPrice, 14, 628, 11},  // "Buy Price"
    {ItemField::Location, 15, 630, 50},  // "Location"
    {ItemField::BuyDate, 16, 632, 20},   // "Buy Date"
}};

// The row of the member at the given column; the column must be captioned.
constexpr const CaptionedField& captionedField(int column) {
    for (const CaptionedField& field : captionedFields)
        if (field.column == column)
            return field;
    throw "not a captioned column";
}

// Each entry shows the name the field table captions its field with.
constexpr bool captionsAsInFieldTable() {
    for (const CaptionedField& field : captionedFields)
        if (fieldTable[field.column].caption != field.caption)
            return false;
    return true;
}
static_assert(captionsAsInFieldTable());
