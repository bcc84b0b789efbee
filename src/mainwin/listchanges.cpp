// The browse lists after a change of many items: one pass over them, not one per item.
#include "browselists.h"

#include "orvanta.h"

#include <QSet>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

void BrowseLists::replaceVersions(const std::vector<std::int64_t>& gone,
                                  const std::vector<LiveVersion>& live,
                                  const std::vector<VersionStep>& steps) {
    const auto less = byRoom == 1 ? lessByStarKey : lessByTitleKey;
    std::vector<BrowseEntry> joining;
    joining.reserve(live.size());
    QSet<QString> joiningCategories, joiningRooms;
    for (const LiveVersion& version : live) {
        BrowseEntry& entry = joining.emplace_back();
        entry.POINTER = version.position;
        entry.titleKey = version.titleKey;
        entry.STARKEY = version.roomKey;
        entry.category = version.category;
        joiningCategories.insert(version.category);
        joiningRooms.insert(version.room);
    }
    // Equal entries keep their order and the joining ones go after them, as addInOrder
    // puts one.
    std::stable_sort(joining.begin(), joining.end(), less);
    const std::unordered_set<std::int64_t> leaving(gone.begin(), gone.end());
    std::vector<BrowseEntry> staying;
    staying.reserve(std::size_t(allItems.records()));
    for (long i = 1; i <= allItems.records(); ++i)
        if (!leaving.count(allItems.at(i).POINTER))
            staying.push_back(allItems.at(i));
    allItems.fillInPlace(staying.size() + joining.size(), [&](BrowseEntry* out) {
        std::merge(std::make_move_iterator(staying.begin()), std::make_move_iterator(staying.end()),
                   std::make_move_iterator(joining.begin()), std::make_move_iterator(joining.end()),
                   out, less);
    });
    for (const QString& category : joiningCategories)
        insertCategory(FixedText<80>(category));
    for (const QString& room : joiningRooms)
        insertRoom(FixedText<80>(room));

    if (window_.findTabSelected()) {
        // The found items stay found in their new versions; the deleted ones leave.
        std::unordered_map<std::int64_t, std::int64_t> next;
        for (const VersionStep& step : steps)
            next.emplace(step.shown, step.saved);
        std::vector<BrowseEntry> found;
        for (long i = 1; i <= tabItems.records(); ++i) {
            BrowseEntry entry = tabItems.at(i);
            const auto moved = next.find(entry.POINTER);
            if (moved != next.end() && moved->second == 0)
                continue;
            if (moved != next.end())
                entry.POINTER = moved->second;
            found.push_back(std::move(entry));
        }
        tabItems.fillInPlace(found.size(),
                             [&](BrowseEntry* out) { std::move(found.begin(), found.end(), out); });
    } else if (!(window_.shownTabText() == "ALL")) {
        window_.quietly([&] { buildTabQueue(); });
    }
    window_.model().refresh();
}
