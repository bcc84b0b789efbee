#pragma once

// What the store's tables share; nothing above platform/ includes it.

#include "platform/keyedfileparts.h"

#include <optional>

// Whether the open file holds the table, which a file of an older version, read as it is,
// may not; empty when that could not be read.
std::optional<bool> holdsTable(const KeyedFile& file, const char* table);
