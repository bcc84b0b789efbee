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
    // The live, titled records sorted on the list's field, with the key of that order
    // only: a change of order reads the file again.
    std::vector<BrowseEntry> entries;
    TextSort order;                   // of the entries, which stand in it
    std::vector<std::int64_t> purged; // deleted versions and untitled records
    QStringList categories, rooms;    // not blank, in the order first met
};

using ListStretchesRead = std::function<std::vector<ListStretch>()>;

// The read of the records after the header, in stretches side by side, each on a thread and
// a read-only connection of its own; the stretches follow the file's order. The file's range
// is asked for here, so the read itself may run on any thread.
ListStretchesRead listStretchesRead(KeyedFile& file, SortField field);

// When set, run on the thread that reads the lists behind the window, before it reads.
inline std::function<void()> beforeListsReadBehindWindow;
