#pragma once

#include "platform/store/itemidentity.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class WorthBook;

// The items of the loaded file that are gone (sold, given away, thrown away, lost,
// stolen), and whether the window shows them, greyed, or leaves them out.
struct GoneItems {
    bool shown = false;
    // Their stamps, in order; set at each load.
    std::vector<ItemIdentity> items;
    // The places of their live versions in the file, as the load and the saves since met
    // them.
    std::unordered_set<std::int64_t> positions;

    void load(const WorthBook& book);
    bool any() const { return !items.empty(); }
    bool contains(ItemIdentity item) const;
    // Whether the record at the place is left out of the lists, Find and Total Items.
    bool leftOut(std::int64_t position) const { return !shown && positions.count(position); }
    // Whether it is shown greyed.
    bool greyed(std::int64_t position) const { return shown && positions.count(position); }
};
