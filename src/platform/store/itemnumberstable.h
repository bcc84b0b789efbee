#pragma once

#include "itemidentity.h"
#include "platform/keyedfile.h"
#include "platform/result.h"

#include <cstdint>
#include <vector>

// The item file's table of item numbers, by the items' created stamps.

struct NumberedItem {
    ItemIdentity item;
    std::int64_t number = 0;
};

// What the item file's fourth version adds: the table of numbers, numbered at the upgrade
// in the order the items were created, and what numbers each item saved.
SchemaStep itemNumbersSchemaStep();

// Whether the open file keeps numbers: one of an older version, read as it is, does not.
bool holdsItemNumbers(const KeyedFile& file);
// The item's number, 0 for none or when it could not be read.
Result selectItemNumber(const KeyedFile& file, ItemIdentity item, std::int64_t& number);
// Every number, in the order of the created stamps; none when they could not be read.
Result selectItemNumbers(const KeyedFile& file, std::vector<NumberedItem>& numbers);
// Replaces the numbers with these in one transaction, then numbers the titled items they
// leave out after all of them. False, with the error state set, when they could not be
// written.
bool replaceItemNumbers(KeyedFile& file, const std::vector<NumberedItem>& numbers);
