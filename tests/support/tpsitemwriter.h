#pragma once

#include "storage/itemrecord.h"
#include "tpswriter.h"

#include <vector>

// An item table in the older format: the item record's fields under a prefix (in lower
// case when the prefix is), the two stamps as groups, amounts as 5-byte decimals, the
// history and description as memos. The first record added is record 1, and so on;
// `deleted` of each record is kept as given.
class ItemTpsWriter {
public:
    explicit ItemTpsWriter(const std::string& prefix = "MOV:");
    void add(const ItemRecord& record);
    TpsWriter& writer() { return writer_; }

private:
    TpsWriter writer_;
    std::vector<std::size_t> offsets_;
    std::uint16_t recordLength_ = 0;
    std::uint32_t count_ = 0;
};

TpsWriter itemTpsWriter(const std::vector<ItemRecord>& records, const std::string& prefix = "MOV:");
