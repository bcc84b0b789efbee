// The browse lists, and how they grow and shrink with the items saved and removed.
#include "orvanta.h"

#include "browselist.h"
#include "listsreadbehind.h"
#include "liststretches.h"
#include "platform/textorder.h"
#include "storage/checks.h"

#include <QTabBar>

#include <memory>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
bool categoryLess(const CategoryEntry& a, const CategoryEntry& b) {
    return lessNoCase(a.category.text(), b.category.text());
}
bool roomLess(const RoomEntry& a, const RoomEntry& b) {
    return lessNoCase(a.room.text(), b.room.text());
}

// The read's threads leave what they freed in memory pools of their own, which the
// process would otherwise hold for as long as it runs.
void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The order of allItems: by room when the list is by room, else by title.
auto allQueueLess(bool byRoom) {
    return byRoom ? lessByStarKey : lessByTitleKey;
}

} // namespace

// Reads the whole file into allItems, leaving out deleted versions and untitled items, which
// are removed once the file's pages are known sound; the category and room lists grow only
// on a load. The pages of a file opened to be checked later are checked behind the lists,
// unless a record cannot be read: that may be a damaged page, and is told only once the
// check has ruled that out. Nothing is written to a file before its check.
void BrowseLists::rebuildAllQueue(bool load) {
    allItems.free();
    // Old versions go at a file's first load only: the loads again, after a report or a
    // change of order, keep the versions its undo list still names.
    const bool purging = load && purgedGeneration_ != window_.fileGeneration();
    if (purging) {
        pendingPurge.clear();
        purgedGeneration_ = window_.fileGeneration();
    }
    if (!inventory_.items.isOpen())
        return;
    KeyedFile& file = inventory_.items.file();
    const SortField field = byRoom == 1 ? SortField::StarKey : SortField::TitleKey;
    // Told, and every item shown: none is hidden for a status that could not be read.
    goneItems.load(WorthBook::of(file));
    tellError(Result::fromErrorState(inventory_.items.name()),
              QStringLiteral("Can't Get Worth and Status"));
    // The top of the list along the title key would show the items gone too.
    const bool drawnEarly =
        load && field == SortField::TitleKey && !goneItems.any() && window_.showFirstScreenful();
    const ListStretchesRead read = listStretchesRead(file, field, goneItems);
    std::vector<ListStretch> stretches =
        drawnEarly ? readWhileDrawn(*window_.list()->viewport(), read, beforeReadBehindWindow)
                   : read();
    allItems.free();
    Result failure;
    std::size_t count = 0;
    for (ListStretch& stretch : stretches) {
        if (failure)
            failure = stretch.failure;
        count += stretch.records.size();
        if (purging)
            pendingPurge.insert(pendingPurge.end(), stretch.purged.begin(), stretch.purged.end());
        goneItems.positions.insert(stretch.gone.begin(), stretch.gone.end());
        for (const QString& category : load ? stretch.categories : QStringList()) {
            if (!categories.find([&](const CategoryEntry& e) { return e.category == category; })) {
                categories.buffer.category = category;
                categories.addInOrder(categoryLess);
            }
        }
        for (const QString& room : load ? stretch.rooms : QStringList()) {
            if (!rooms.find([&](const RoomEntry& e) { return e.room == room; })) {
                rooms.buffer.room = room;
                rooms.addInOrder(roomLess);
            }
        }
    }
    allItems.fillInPlace(count, [&](BrowseEntry* list) { mergeStretches(stretches, field, list); });
    stretches.clear();
    giveBackFreedMemory();
    if (!failure) {
        if (!file.pagesChecked()) {
            forgetLists();
            return;
        }
        tellError(failure, QStringLiteral("Can't Get Element"));
    }
    // A file whose check is still running is purged by the watch of the check.
    if (purging && !file.pageCheckPending())
        window_.purgeRemovedVersions();
}

// A file its page check found damaged is closed and shows nothing, as one that cannot be
// opened.
void BrowseLists::forgetLists() {
    allItems.free();
    tabItems.free();
    categories.free();
    rooms.free();
}

void BrowseLists::insertQueueAt(std::int64_t position) {
    fillAllBuffer(position);
    const auto less = allQueueLess(byRoom == 1);
    // After the entries that sort equal to it, where addInOrder puts it.
    const long row = allItems.equalRange(allItems.buffer, less).second;
    window_.quietly(
        [&] { window_.model().insertEntry(allItems, row, [&] { allItems.addInOrder(less); }); });
}

void BrowseLists::fillAllBuffer(std::int64_t position) {
    allItems.buffer.category = inventory_.items.record.category;
    allItems.buffer.POINTER = position;
    allItems.buffer.titleKey = inventory_.items.record.titleKey;
    allItems.buffer.STARKEY = inventory_.items.record.roomKey;
}

// The entry of the saved version takes the place of the shown version's at shownRow (0 when
// it is not under its key): in that very row when it sorts there, as it most often does, so
// that the list draws that row alone again; else it leaves and goes where it sorts.
void BrowseLists::replaceQueueEntry(std::int64_t shownPosition, long shownRow) {
    // The saved version of an item gone is shown as the one it replaces.
    if (goneItems.positions.count(shownPosition))
        goneItems.positions.insert(inventory_.items.position());
    fillAllBuffer(inventory_.items.position());
    const auto less = allQueueLess(byRoom == 1);
    // Where addInOrder would put it once the shown entry is gone: after the rows before
    // and before the next one.
    const bool keepsRow =
        shownRow != 0 && (shownRow == 1 || !less(allItems.buffer, allItems.at(shownRow - 1))) &&
        (shownRow == allItems.records() || less(allItems.buffer, allItems.at(shownRow + 1)));
    if (!keepsRow) {
        removeQueueEntries(shownPosition, shownRow);
        insertQueueAt(inventory_.items.position());
        return;
    }
    const BrowseEntry saved = allItems.buffer;
    window_.model().replaceEntry(allItems, shownRow, [&] {
        // The shown row is there: its read and rewrite cannot miss it.
        if (allItems.get(shownRow)) {
            allItems.buffer = saved;
            (void)allItems.put();
        }
    });
}

// The list loses one row. Its row gone, the shown item is left with no row selected, as
// a list made anew leaves it.
void BrowseLists::removeAllQueueEntry(long row) {
    window_.quietly([&] {
        if (activeList == &allItems && row == window_.selectedRow())
            window_.list()->setCurrentIndex({});
        window_.model().removeEntry(allItems, row, [&] {
            // The row is there: its read and removal cannot miss it.
            if (allItems.get(row))
                (void)allItems.remove();
        });
    });
}

void BrowseLists::deleteQueueAt(std::int64_t position) {
    if (allItems.records() == 0)
        tellError(allItems.get(1), QStringLiteral("Can't Get Element"));
    removeQueueEntries(position, rowUnderKey(position));
    if (!(window_.shownTabText() == "ALL"))
        buildTabQueue();
}

// The list holds one entry per record, most often under the key of the record read last:
// that range is looked at first, and the whole list only when it is not there.
long BrowseLists::rowUnderKey(std::int64_t position) const {
    BrowseEntry probe;
    probe.titleKey = inventory_.items.record.titleKey;
    probe.STARKEY = inventory_.items.record.roomKey;
    const auto [first, last] = allItems.equalRange(probe, allQueueLess(byRoom == 1));
    for (long row = first; row < last; ++row)
        if (allItems.at(row).POINTER == position)
            return row;
    return 0;
}

// Removes the entry at row, or, with no row, every entry of the record.
void BrowseLists::removeQueueEntries(std::int64_t position, long row) {
    if (row != 0) {
        removeAllQueueEntry(row);
        return;
    }
    // Only the entries of the record are read into the buffer, to be removed.
    for (long i = 1; i <= allItems.records();) {
        if (allItems.at(i).POINTER != position) {
            ++i;
            continue;
        }
        removeAllQueueEntry(i);
    }
}

void BrowseLists::buildTabQueue() {
    tabItems.free();
    for (long i = 1; i <= allItems.records(); ++i) {
        const BrowseEntry& e = allItems.at(i);
        if (e.category.text() == window_.shownTabText().text()) {
            tabItems.buffer = e;
            tabItems.buffer.category.clear();
            tabItems.add();
        }
    }
    window_.model().refresh();
    if (tabItems.records() == 0) {
        window_.turnToAllTabLater();
    }
}

void BrowseLists::insertCategory() {
    insertCategory(inventory_.items.record.category);
}

void BrowseLists::insertCategory(const FixedText<80>& category) {
    if (category.isBlank())
        return;
    if (categories.find([&](const CategoryEntry& e) { return e.category == category; }))
        return;
    categories.buffer.category = category;
    categories.addInOrder(categoryLess);
    window_.insertCategoryTab(int(categories.records()));
    renameCategories();
    window_.refreshCombos();
}

void BrowseLists::insertRoom() {
    insertRoom(inventory_.items.record.room);
}

void BrowseLists::insertRoom(const FixedText<80>& room) {
    if (room.isBlank())
        return;
    if (rooms.find([&](const RoomEntry& e) { return e.room == room; }))
        return;
    rooms.buffer.room = room;
    rooms.addInOrder(roomLess);
    window_.refreshCombos();
}

void BrowseLists::renameCategories() {
    for (long i = 1; i <= categories.records(); ++i)
        window_.setTabLabel(int(i), categories.at(i).category.trimmed());
}

void BrowseLists::deleteCategory() {
    const Result got = categories.get(window_.shownTab() - Feq::ALL);
    tellError(got, QStringLiteral("Can't Get Sheet Choice"));
    // The category was just read: its removal cannot miss it.
    if (got)
        (void)categories.remove();
    window_.removeCategoryTab(int(categories.records()) + 1);
    renameCategories();
    window_.refreshCombos();
}

// The rows that may hold the sort text: where the list is in the order of that text, as the
// lists of the tabs are, only those that sort equal to it; else every row.
std::pair<long, long> BrowseLists::rowsSortingAs(QStringView sortText) const {
    BrowseEntry probe;
    if (activeSortField == SortField::TitleKey && byRoom != 1) {
        probe.titleKey = sortText.toString();
        return activeList->equalRange(probe, lessByTitleKey);
    }
    if (activeSortField == SortField::StarKey && byRoom == 1) {
        probe.STARKEY = sortText.toString();
        return activeList->equalRange(probe, lessByStarKey);
    }
    return {1, activeList->records() + 1};
}