#pragma once

#include "itemrecord.h"

#include <array>
#include <string_view>

// Every field of an item, in the order the item file's row and a CSV line hold it. The
// members keep their content's names; the stored names stay as the files have them.
struct FieldRow {
    int field;               // ItemField, named as the member; also its place in a CSV line
    std::string_view column; // the item file's column, also the settings' and reports' name
    int caption;             // n of the user's name that captions it; 0 for none
    int width;               // characters a text holds; 0 for a number
};

inline constexpr std::array<FieldRow, ItemField::Description + 1> fieldTable = {{
    {ItemField::Title, "title", 1, 100},
    {ItemField::BuyDate, "lenddate", 16, 20},
    {ItemField::BuyPrice, "buyprice", 14, 0},
    {ItemField::GivenTo, "givento", 0, 50},
    {ItemField::DateGiven, "dategiven", 0, 20},
    {ItemField::Category, "category", 2, 80},
    {ItemField::Room, "artist", 3, 80},
    {ItemField::Location, "lentto", 15, 50},
    {ItemField::Brand, "location", 4, 80},
    {ItemField::Serial, "length", 7, 25},
    {ItemField::Model, "media", 5, 80},
    {ItemField::Value, "value", 8, 0},
    {ItemField::Insured, "label", 9, 50},
    {ItemField::Warranty, "copydate", 10, 50},
    {ItemField::Heir, "engineer", 11, 50},
    {ItemField::Custom1, "custom1", 17, 50},
    {ItemField::Quantity, "producer", 12, 80},
    {ItemField::Custom2, "custom2", 18, 50},
    {ItemField::Condition, "condition", 13, 80},
    {ItemField::PhotoFile, "graphicfile", 0, 120},
    {ItemField::Deleted, "deleted", 0, 0},
    {ItemField::CreatedDate, "createddate", 0, 0},
    {ItemField::CreatedTime, "createdtime", 0, 0},
    {ItemField::ChangedDate, "changeddate", 0, 0},
    {ItemField::ChangedTime, "changedtime", 0, 0},
    {ItemField::RoomKey, "artistkey", 0, 80},
    {ItemField::TitleKey, "titlekey", 0, 50},
    {ItemField::ListByStars, "listbystars", 0, 0},
    {ItemField::History, "contents", 0, 3000},
    {ItemField::Store, "rating", 6, 30},
    {ItemField::Description, "songs", 0, 5000},
}};

// Each row stands at its field's place.
constexpr bool fieldTableInOrder() {
    for (std::size_t i = 0; i < fieldTable.size(); ++i)
        if (fieldTable[i].field != int(i))
            return false;
    return true;
}
static_assert(fieldTableInOrder());
