#pragma once

#include "documents.h"
#include "platform/keyedfile.h"
#include "platform/store/itemnumberstable.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Each item's short number, to find it again from a printed page: given when the item is
// first saved live with a title, by its created stamps, so that every later version of it,
// an undo and a copy of the file keep it; never given again, as no number is ever removed.
// An older file's items, deleted ones too, are numbered at its upgrade.

// The number as the window shows it and the pages print it, "TRV-123"; empty for none.
QString itemNumberText(std::int64_t number);

// The item's number, 0 when it has none (not saved yet, or a file of an older version
// read as it is). A failed read sets the error state.
struct [[nodiscard]] ItemNumberRead {
    Result outcome;
    std::int64_t number = 0;
};
ItemNumberRead itemNumberOf(const KeyedFile& file, ItemIdentity item);
// Every number the file gave, in the order of the created stamps.
struct [[nodiscard]] ItemNumbersRead {
    Result outcome;
    std::vector<NumberedItem> numbers;
};
ItemNumbersRead readItemNumbers(const KeyedFile& file);
// The item's number in such a list, 0 when it names none.
std::int64_t numberIn(const std::vector<NumberedItem>& numbers, ItemIdentity item);
// Gives the items of a new file the numbers they had, in one transaction; an item the
// list does not name is given a number after all of them. False, with the error state
// set, when the numbers could not be written.
bool restoreItemNumbers(KeyedFile& file, const std::vector<NumberedItem>& numbers);

// The number a text names: "TRV-123", the prefix in any letter case, or also "123" when no
// prefix is needed; none for any other text.
std::optional<std::int64_t> parseItemNumber(const QString& text, bool prefixNeeded);

// The live version of the item of this number, as the lists show it: its place in the file
// and its row; none when no live titled item has the number or the file could not be read.
struct NumberedRecord {
    std::int64_t position = 0;
    Row row;
};
struct [[nodiscard]] NumberedLookup {
    Result outcome;
    std::optional<NumberedRecord> record;
};
NumberedLookup liveItemNumbered(const KeyedFile& file, std::int64_t number);
