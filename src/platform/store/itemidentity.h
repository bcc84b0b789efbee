#pragma once

#include <cstdint>

// The item a row of the item file's other tables belongs to: its created stamps, which every
// version of the item keeps, and the CSV and the archive carry.
struct ItemIdentity {
    std::int32_t createdDate = 0;
    std::int32_t createdTime = 0;
    bool operator==(const ItemIdentity&) const = default;
};
