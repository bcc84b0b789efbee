#pragma once

#include "storage/itemrecord.h"
#include "tpswriter.h"

#include <vector>

// An item table in the older format: the item record's fields under a prefix, the two
// stamps as groups, amounts as 5-byte decimals, the history and description as memos.
// records[0] is stored as record 1, and so on; `deleted` of each record is kept as given.
TpsWriter itemTpsWriter(const std::vector<ItemRecord>& records,
                        const std::string& prefix = "MOV:");
