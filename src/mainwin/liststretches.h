#pragma once

#include "browsequeues.h"
#include "goneitems.h"
#include "platform/keyedfile.h"
#include "platform/textsort.h"

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

// What a stretch of the item file gives the browse lists.
struct ListStretch {
    Result failure; // success when all were read
    // The live, titled records in the file's order. Of the two keys, each holds the one of
    // the list's order only (a change of order reads the file again), as the file stores
    // it: the merge decodes it into the list, so the list's texts stand in its order.
    struct Record {
        std::int64_t position = 0;
        std::size_t keyEnd = 0;     // in keys, where the record's key ends
        std::uint32_t category = 0; // in categoryTexts
    };
    std::vector<Record> records;
    std::string keys;
    std::vector<FixedText<80>> categoryTexts; // each category met, blank or not, padded
    TextSort order;                           // of the records, sorted
    std::vector<std::int64_t> purged;         // deleted versions and untitled records
    std::vector<std::int64_t> gone;           // live records of items gone, shown or not
    QStringList categories, rooms;            // not blank, in the order first met
};

using ListStretchesRead = std::function<std::vector<ListStretch>()>;

// The read of the records after the header, in stretches side by side, each on a thread and
// a read-only connection of its own; the stretches follow the file's order. The file's range
// is asked for here, so the read itself may run on any thread. The items gone are left out
// unless shown.
ListStretchesRead listStretchesRead(KeyedFile& file, SortField field, const GoneItems& gone);

// Puts the records of the stretches, in the list's order, into `list`, which holds as many
// entries, their key in `field`: in parts side by side, one for each stretch.
void mergeStretches(std::vector<ListStretch>& stretches, SortField field, BrowseEntry* list);
