#include "liststretches.h"

#include "platform/stretches.h"
#include "storage/itemrecord.h"

#include <QThread>

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {
// A stretch is worth a thread of its own from this many records on. More threads than a few
// mostly wait for each other as they fill fresh memory: at the start, four read 100,000
// items faster than eight, and eight faster than eleven.
constexpr std::int64_t recordsPerStretch = 10000;
constexpr int mostStretches = 4;
// How far ahead of the merge the entries it moves are fetched, and in what steps.
constexpr std::size_t fetchAhead = 8;
constexpr std::size_t cacheLine = 64;

QString decoded(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

ListStretch readStretch(const KeyedFile& file, std::int64_t after, std::int64_t upTo,
                        SortField field) {
    using namespace ItemField;
    ListStretch stretch;
    // The categories and rooms met so far, looked up by their stored bytes; each category
    // is padded once and the entries share its text.
    std::deque<std::string> names;
    std::unordered_map<std::string_view, FixedText<80>> categoriesSeen;
    std::unordered_set<std::string_view> roomsSeen;
    const auto kept = [&](std::string_view bytes) {
        return std::string_view(names.emplace_back(bytes));
    };
    stretch.entries.reserve(std::size_t(upTo - after));
    stretch.failure = file.readStoredRange(
        after, upTo,
        [&](std::int64_t position, const std::vector<KeyedFile::StoredField>& f) {
            if (f[DELETED].number != 0 || f[TITLE].text.empty()) {
                stretch.purged.push_back(position);
                return;
            }
            auto seen = categoriesSeen.find(f[CATEGORY].text);
            if (seen == categoriesSeen.end()) {
                const QString category = decoded(f[CATEGORY].text);
                seen = categoriesSeen.emplace(kept(f[CATEGORY].text), category).first;
                if (!category.isEmpty())
                    stretch.categories << category;
            }
            if (!f[ARTIST].text.empty() && !roomsSeen.count(f[ARTIST].text)) {
                roomsSeen.insert(kept(f[ARTIST].text));
                stretch.rooms << decoded(f[ARTIST].text);
            }
            BrowseEntry& e = stretch.entries.emplace_back();
            e.CATEGORY = seen->second;
            e.POINTER = position;
            if (field == SortField::StarKey)
                e.STARKEY = decoded(f[ARTISTKEY].text);
            else
                e.TITLEKEY = decoded(f[TITLEKEY].text);
            stretch.order.add(sortTextOf(e, field));
        },
        {TITLE, CATEGORY, ARTIST, DELETED, field == SortField::StarKey ? ARTISTKEY : TITLEKEY});
    stretch.order.sort();
    return stretch;
}
} // namespace

ListStretchesRead listStretchesRead(KeyedFile& file, SortField field) {
    const auto [first, last] = file.positionRange();
    if (errorCode() != ErrorCode::None) {
        return [failure = KeptError()] {
            std::vector<ListStretch> stretches;
            stretches.emplace_back().failure = failure;
            return stretches;
        };
    }
    const std::int64_t count =
        std::clamp<std::int64_t>((last - first) / recordsPerStretch + 1, 1,
                                 std::clamp(QThread::idealThreadCount(), 1, mostStretches));
    return [&file, field, first, last, count] {
        return inStretches(first, last, count,
                           [&file, field](std::int64_t after, std::int64_t upTo) {
                               return readStretch(file, after, upTo, field);
                           });
    };
}

void mergeStretches(std::vector<ListStretch>& stretches, BrowseEntry* list) {
    std::vector<TextSort> orders;
    // Where each stretch's entries begin among all of them.
    std::vector<std::size_t> starts;
    std::size_t count = 0;
    for (ListStretch& stretch : stretches) {
        orders.push_back(std::move(stretch.order));
        starts.push_back(count);
        count += stretch.entries.size();
    }
    const auto entry = [&](std::size_t i) -> BrowseEntry& {
        const std::size_t k =
            std::size_t(std::upper_bound(starts.begin(), starts.end(), i) - starts.begin()) - 1;
        return stretches[k].entries[i - starts[k]];
    };
    TextSort::mergeInParts(
        orders, stretches.size(), [&](std::size_t at, const std::vector<std::size_t>& indices) {
            // The entries stand scattered in memory: each is asked for a few places ahead.
            for (std::size_t n = 0; n < indices.size(); ++n) {
                if (n + fetchAhead < indices.size()) {
                    const char* next =
                        reinterpret_cast<const char*>(&entry(indices[n + fetchAhead]));
                    for (std::size_t line = 0; line < sizeof(BrowseEntry); line += cacheLine)
                        __builtin_prefetch(next + line);
                }
                list[at + n] = std::move(entry(indices[n]));
            }
        });
}
