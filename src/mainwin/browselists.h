#pragma once

#include "browsequeues.h"
#include "chosenchanges.h"
#include "goneitems.h"

#include <QStringView>

#include <cstdint>
#include <functional>
#include <utility>

class Inventory;
class Orvanta;

// The main window's browse lists: every item, the list of the chosen tab, the categories
// and the rooms, and how each grows and shrinks with the items saved and removed.
class BrowseLists {
public:
    BrowseLists(Orvanta& window, Inventory& inventory) : window_(window), inventory_(inventory) {}
    BrowseLists(const BrowseLists&) = delete;
    BrowseLists& operator=(const BrowseLists&) = delete;

    // 1 when the lists are in the order of the rooms, 0 in that of the titles.
    std::uint8_t LISTBYSTARS = 0;
    Queue<BrowseEntry> ALLQUEUE;
    Queue<BrowseEntry> TABQUEUE;
    Queue<CategoryEntry> CATEGORYQUEUE;
    Queue<RoomEntry> ARTISTQUEUE;
    BrowseEntry& ALL = ALLQUEUE.buffer;
    BrowseEntry& TAB = TABQUEUE.buffer;
    CategoryEntry& CAT = CATEGORYQUEUE.buffer;
    RoomEntry& AUT = ARTISTQUEUE.buffer;
    // The list the window shows, and the field its rows show and sort on.
    Queue<BrowseEntry>* ACTQUEUE = &ALLQUEUE;
    SortField actSortField_ = SortField::TitleKey;
    // The items gone, read with the lists, and whether they are shown.
    GoneItems goneItems;
    BrowseEntry& activeBuffer() { return ACTQUEUE->buffer; }

    void insertQueueAt(std::int64_t position);
    void deleteQueueAt(std::int64_t position);
    void removeAllQueueEntry(long row);
    void fillAllBuffer(std::int64_t position);
    void replaceQueueEntry(std::int64_t shownPosition, long shownRow);
    long rowUnderKey(std::int64_t position) const;
    void removeQueueEntries(std::int64_t position, long row);
    void buildTabQueue();
    void insertCategory();
    void insertRoom();
    void insertCategory(const FixedText<80>& category);
    void insertRoom(const FixedText<80>& room);
    // The entries of the positions gone leave the lists, those of the versions live join
    // them where they sort; the list of a find follows each step's item to its new version.
    void replaceVersions(const std::vector<std::int64_t>& gone,
                         const std::vector<LiveVersion>& live,
                         const std::vector<VersionStep>& steps);
    void renameCategories();
    void deleteCategory();
    std::pair<long, long> rowsSortingAs(QStringView sortText) const;
    void forgetLists();
    // Reads the whole file into ALLQUEUE, the categories and rooms too on a load.
    void rebuildAllQueue(bool load);
    // When set, runs on the thread that reads the lists behind the window, before it reads.
    std::function<void()> beforeReadBehindWindow;

private:
    Orvanta& window_;
    // The inventory whose items the lists hold.
    Inventory& inventory_;
};
