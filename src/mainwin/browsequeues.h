#pragma once

#include "platform/fixedtext.h"
#include "platform/queue.h"

#include <cstdint>

// One row of the browse lists. Positions are kept at full width. Of the two keys, a
// loaded entry holds the one its list is sorted on.
struct BrowseEntry {
    std::int64_t POINTER = 0;
    FittedText<150> SORTKEY;
    FittedText<150> STARKEY;
    FittedText<150> titleKey;
    std::uint8_t KEYTYPE = 0;
    FixedText<80> category;
};
Q_DECLARE_TYPEINFO(BrowseEntry, Q_RELOCATABLE_TYPE);

struct CategoryEntry {
    FixedText<80> category;
};

struct RoomEntry {
    FixedText<80> room;
};

struct UndoEntry {
    std::uint8_t ACTION = 0;
    FixedText<150> SORTKEY;
    std::uint8_t KEYTYPE = 0;
    std::int64_t POINTER = 0;
    std::int64_t OLDPOINTER = 0;
    // Which loaded file the entry was made in.
    int FILEGENERATION = 0;
    // The document a removal took away.
    std::int64_t DOCUMENT = 0;
    // Where the editor keeps the steps of a change of many items.
    std::int64_t MANY = 0;
    // The worth and status a change replaced, by its number among those the window keeps.
    std::int64_t WORTHKEPT = 0;
};

namespace UndoAction {
enum : std::uint8_t {
    NewItem = 1,
    Save = 3,
    Delete = 4,
    RemoveDocument = 5,
    ChangeMany = 6,
    DeleteMany = 7,
    Worth = 8
};
}

// Which field of the active list its rows show and sort on.
enum class SortField { TitleKey, StarKey, SortKey };

// The entry's text in that field, without trailing blanks.
const QString& sortTextOf(const BrowseEntry& entry, SortField field);
bool lessByTitleKey(const BrowseEntry& a, const BrowseEntry& b);
bool lessByStarKey(const BrowseEntry& a, const BrowseEntry& b);
