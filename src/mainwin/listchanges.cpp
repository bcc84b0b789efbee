// The browse lists after a change of many items: one pass over them, not one per item.
#include "browselists.h"

#include "orvanta.h"

#include <QSet>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

// Drops the entries at the gone positions, merges in the live versions, then brings the shown tab
// in line. ALLQUEUE must already be sorted by the key LISTBYSTARS selects, since the merge
// compares both sides with that same order.
void BrowseLists::replaceVersions(const std::vector<std::int64_t>& gone,
                                  const std::vector<LiveVersion>& live,
                                  const std::vector<VersionStep>& steps) {
    const auto less = LISTBYSTARS == 1 ? lessByStarKey : lessByTitleKey;
    std::vector<BrowseEntry> joining;
    joining.reserve(live.size());
    // Sets, so that a category or room shared by many changed items is inserted once.
    QSet<QString> categories, rooms;
    for (const LiveVersion& version : live) {
        BrowseEntry& entry = joining.emplace_back();
        entry.POINTER = version.position;
        entry.titleKey = version.titleKey;
        entry.STARKEY = version.roomKey;
        entry.category = version.category;
        categories.insert(version.category);
        rooms.insert(version.room);
    }
    // Equal entries keep their order and the joining ones go after them, as addInOrder
    // puts one.
    std::stable_sort(joining.begin(), joining.end(), less);
    const std::unordered_set<std::int64_t> leaving(gone.begin(), gone.end());
    std::vector<BrowseEntry> staying;
    staying.reserve(std::size_t(ALLQUEUE.records()));
    // The queue counts its records from 1, not 0.
    for (long i = 1; i <= ALLQUEUE.records(); ++i)
        if (!leaving.count(ALLQUEUE.at(i).POINTER))
            staying.push_back(ALLQUEUE.at(i));
    ALLQUEUE.fillInPlace(staying.size() + joining.size(), [&](BrowseEntry* out) {
        // On equal keys std::merge takes from its first range, so staying must come first: staying
        // A, C and joining A, B give the staying A, the joining A, B, C.
        std::merge(std::make_move_iterator(staying.begin()), std::make_move_iterator(staying.end()),
                   std::make_move_iterator(joining.begin()), std::make_move_iterator(joining.end()),
                   out, less);
    });
    for (const QString& category : categories)
        insertCategory(FixedText<80>(category));
    for (const QString& room : rooms)
        insertRoom(FixedText<80>(room));

    if (window_.PENDINGFIND != 0 && window_.CURRENTTAB == window_.PENDINGFIND) {
        // The found items stay found in their new versions; the deleted ones leave.
        std::unordered_map<std::int64_t, std::int64_t> next;
        // Maps the position shown before to the one saved, where 0 means deleted. With steps 120
        // to 480 and 300 to 0, a found entry at 120 becomes 480, one at 300 is left out and one at
        // 500 stays as it is.
        for (const VersionStep& step : steps)
            next.emplace(step.shown, step.saved);
        std::vector<BrowseEntry> found;
        for (long i = 1; i <= TABQUEUE.records(); ++i) {
            BrowseEntry entry = TABQUEUE.at(i);
            const auto moved = next.find(entry.POINTER);
            if (moved != next.end() && moved->second == 0)
                continue;
            if (moved != next.end())
                entry.POINTER = moved->second;
            // Appended in the order read, so the found items keep their places among each other.
            found.push_back(std::move(entry));
        }
        TABQUEUE.fillInPlace(found.size(),
                             [&](BrowseEntry* out) { std::move(found.begin(), found.end(), out); });
    } else if (!(window_.CURRENTTEXT == "ALL")) {
        window_.quiet_ = true;
        buildTabQueue();
        window_.quiet_ = false;
    }
    // Needed on every path: with ALL shown and no find, neither branch above runs, yet ALLQUEUE
    // has changed.
    window_.model_->refresh();
}
