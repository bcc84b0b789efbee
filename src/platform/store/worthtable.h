#pragma once

#include "itemidentity.h"
#include "platform/amount.h"
#include "platform/keyedfile.h"

#include <QString>
#include <cstdint>
#include <vector>

// The item file's table of what each item is worth and what became of it, by the items'
// created stamps: one row for an item that has any of it, none for one that has nothing.

struct WorthRow {
    ItemIdentity item;
    Amount replacementCost{};
    Amount appraisedValue{};
    std::int32_t appraisalDate = 0; // day numbers, 0 for none
    QString appraiser{};
    std::int32_t warrantyEnds = 0;
    int status = 0; // 0 in the home; the others as storage/itemworth.h names them
    std::int32_t statusDate = 0;
    QString statusNote{};
    std::int32_t lastSeen = 0;

    bool operator==(const WorthRow&) const = default;
    // Nothing but the item's stamps: no row is kept for it.
    bool isEmpty() const { return *this == WorthRow{item}; }
};

// What the item file's fifth version adds: the table of worth and status.
SchemaStep worthSchemaStep();

// Whether the open file keeps them: one of an older version, read as it is, does not.
bool holdsWorth(const KeyedFile& file);
// The item's row, empty (its stamps alone) for none. A failed read sets the error state.
WorthRow selectWorth(const KeyedFile& file, ItemIdentity item);
// Every row, in the order of the created stamps. A failed read sets the error state.
std::vector<WorthRow> selectAllWorth(const KeyedFile& file);
// How many live, titled items that are not gone have a warranty ending on one of the days
// from first to last; -1, with the error state set, when that could not be read.
std::int64_t countWarrantiesEnding(const KeyedFile& file, std::int32_t first, std::int32_t last);
// Keeps the row for its item, or removes the item's row when it is empty. False, with the
// error state set, when it could not be written.
bool replaceWorth(KeyedFile& file, const WorthRow& row);
