#include "liststretches.h"

#include "platform/stretches.h"
#include "storage/itemrecord.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {
// A stretch is worth a thread of its own from this many records on. More threads than a few
// mostly wait for each other as they fill fresh memory: at the start, four read 100,000
// items faster than eight, and eight faster than eleven. Four end sooner than one a core on
// two cores too: a thread held up there (by another program) holds up less of the read.
constexpr std::int64_t recordsPerStretch = 10000;
constexpr std::int64_t mostStretches = 4;
// How far ahead of the merge the records it puts in place are fetched.
constexpr std::size_t fetchAhead = 8;

// Room for keys of household length up front; a longer one grows the buffer.
constexpr std::size_t typicalKeyBytes = 48;

QString decoded(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The sort key of a stored key as its entry holds it, cut to the entry's width: a key of no
// more bytes than that has no more characters either, and is taken as it stands.
void addSortKey(TextSort& order, std::string_view stored) {
    using EntryKey = decltype(BrowseEntry::titleKey);
    if (stored.size() <= std::size_t(EntryKey::width))
        order.add(stored);
    else
        order.add(EntryKey(decoded(stored)).trimmed());
}

ListStretch readStretch(const KeyedFile& file, std::int64_t after, std::int64_t upTo,
                        SortField field, const GoneItems& gone) {
    using namespace ItemField;
    ListStretch stretch;
    // The categories and rooms met so far, looked up by their stored bytes.
    std::deque<std::string> names;
    std::unordered_map<std::string_view, std::uint32_t> categoriesSeen;
    std::unordered_set<std::string_view> roomsSeen;
    const auto kept = [&](std::string_view bytes) {
        return std::string_view(names.emplace_back(bytes));
    };
    const int key = field == SortField::StarKey ? RoomKey : TitleKey;
    const auto most = std::size_t(upTo - after);
    stretch.records.reserve(most);
    stretch.keys.reserve(most * typicalKeyBytes);
    stretch.order.reserve(most, most * typicalKeyBytes);
    stretch.failure = file.readStoredRange(
        after, upTo,
        [&](std::int64_t position, const std::vector<KeyedFile::StoredField>& f) {
            if (f[Deleted].number != 0 || f[Title].text.empty()) {
                stretch.purged.push_back(position);
                return;
            }
            if (gone.any() && gone.contains({std::int32_t(f[CreatedDate].number),
                                             std::int32_t(f[CreatedTime].number)})) {
                stretch.gone.push_back(position);
                if (!gone.shown)
                    return;
            }
            auto seen = categoriesSeen.find(f[Category].text);
            if (seen == categoriesSeen.end()) {
                const QString category = decoded(f[Category].text);
                seen = categoriesSeen
                           .emplace(kept(f[Category].text),
                                    std::uint32_t(stretch.categoryTexts.size()))
                           .first;
                stretch.categoryTexts.emplace_back(category);
                if (!category.isEmpty())
                    stretch.categories << category;
            }
            if (!f[Room].text.empty() && !roomsSeen.count(f[Room].text)) {
                roomsSeen.insert(kept(f[Room].text));
                stretch.rooms << decoded(f[Room].text);
            }
            stretch.keys += f[key].text;
            stretch.records.push_back({position, stretch.keys.size(), seen->second});
            addSortKey(stretch.order, f[key].text);
        },
        gone.any() ? std::vector<int>{Title, Category, Room, Deleted, key, CreatedDate, CreatedTime}
                   : std::vector<int>{Title, Category, Room, Deleted, key});
    stretch.order.sort();
    return stretch;
}
} // namespace

ListStretchesRead listStretchesRead(KeyedFile& file, SortField field, const GoneItems& gone) {
    const auto [ranged, first, last] = file.positionRange();
    if (!ranged) {
        return [failure = ranged] {
            std::vector<ListStretch> stretches;
            stretches.emplace_back().failure = failure;
            return stretches;
        };
    }
    const std::int64_t count =
        std::clamp<std::int64_t>((last - first) / recordsPerStretch + 1, 1, mostStretches);
    return [&file, field, &gone, first, last, count] {
        return inStretches(first, last, count,
                           [&file, field, &gone](std::int64_t after, std::int64_t upTo) {
                               return readStretch(file, after, upTo, field, gone);
                           });
    };
}

void mergeStretches(std::vector<ListStretch>& stretches, SortField field, BrowseEntry* list) {
    std::vector<TextSort> orders;
    // Where each stretch's records begin among all of them.
    std::vector<std::size_t> starts;
    std::size_t count = 0;
    for (ListStretch& stretch : stretches) {
        orders.push_back(std::move(stretch.order));
        starts.push_back(count);
        count += stretch.records.size();
    }
    // A record, its stretch and its key, by its place among all of them.
    struct Found {
        std::size_t stretch;
        const ListStretch::Record* record;
        std::string_view key;
    };
    const auto placeOf = [&](std::size_t i) {
        const std::size_t k =
            std::size_t(std::upper_bound(starts.begin(), starts.end(), i) - starts.begin()) - 1;
        return std::pair(k, i - starts[k]);
    };
    const auto find = [&](std::size_t i) {
        const auto [k, r] = placeOf(i);
        const ListStretch& stretch = stretches[k];
        const std::size_t begin = r == 0 ? 0 : stretch.records[r - 1].keyEnd;
        return Found{
            k, &stretch.records[r],
            std::string_view(stretch.keys).substr(begin, stretch.records[r].keyEnd - begin)};
    };
    TextSort::mergeInParts(
        orders, stretches.size(), [&](std::size_t at, const std::vector<std::size_t>& indices) {
            // Each part shares category texts of its own: the uses of one text, counted from
            // two threads, would make them wait on each other.
            std::vector<std::vector<FixedText<80>>> categories;
            for (const ListStretch& stretch : stretches) {
                std::vector<FixedText<80>>& texts = categories.emplace_back();
                for (const FixedText<80>& text : stretch.categoryTexts)
                    texts.emplace_back(QString(text.text().constData(), text.text().size()));
            }
            // The records stand scattered in memory: each is asked for a few places ahead, and
            // its key once the record has come.
            for (std::size_t n = 0; n < indices.size(); ++n) {
                if (n + 2 * fetchAhead < indices.size()) {
                    const auto [k, r] = placeOf(indices[n + 2 * fetchAhead]);
                    __builtin_prefetch(&stretches[k].records[r]);
                }
                if (n + fetchAhead < indices.size())
                    __builtin_prefetch(find(indices[n + fetchAhead]).key.data());
                const Found found = find(indices[n]);
                BrowseEntry& entry = list[at + n];
                entry.POINTER = found.record->position;
                entry.category = categories[found.stretch][found.record->category];
                (field == SortField::StarKey ? entry.STARKEY : entry.titleKey) = decoded(found.key);
            }
        });
}
