#pragma once

#include "browsequeues.h"
#include "platform/keyedfile.h"
#include "platform/textsort.h"

#include <QStringList>

#include <functional>
#include <vector>

// What a stretch of the item file gives the browse lists.
struct ListStretch {
    KeptError failure{ErrorCode::None}; // code 0 when all were read
    // The live, titled records in the file's order, with the key of the list's order
    // only: a change of order reads the file again.
    std::vector<BrowseEntry> entries;
    TextSort order;                   // of the entries, sorted
    std::vector<std::int64_t> purged; // deleted versions and untitled records
    QStringList categories, rooms;    // not blank, in the order first met
};

using ListStretchesRead = std::function<std::vector<ListStretch>()>;

// The read of the records after the header, in stretches side by side, each on a thread and
// a read-only connection of its own; the stretches follow the file's order. The file's range
// is asked for here, so the read itself may run on any thread.
ListStretchesRead listStretchesRead(KeyedFile& file, SortField field);

// Moves the entries of the stretches, in the list's order, into `list`, which holds as
// many: in parts side by side, one for each stretch.
void mergeStretches(std::vector<ListStretch>& stretches, BrowseEntry* list);

// When set, run on the thread that reads the lists behind the window, before it reads.
inline std::function<void()> beforeListsReadBehindWindow;
