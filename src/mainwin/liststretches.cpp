#include "liststretches.h"

#include "storage/itemrecord.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <future>

namespace {
// A stretch is worth a thread of its own from this many records on.
constexpr std::int64_t recordsPerStretch = 10000;

ListStretch readStretch(const KeyedFile& file, std::int64_t after, std::int64_t upTo,
                        SortField field) {
    using namespace ItemField;
    ListStretch stretch;
    // Each category is padded once: the entries share its text.
    QHash<QString, FixedText<80>> categoriesSeen;
    QSet<QString> roomsSeen;
    const auto text = [](const FieldValue& v) -> const QString& { return std::get<QString>(v); };
    stretch.entries.reserve(std::size_t(upTo - after));
    stretch.rc = file.readRange(
        after, upTo,
        [&](std::int64_t position, const Row& row) {
            if (std::get<std::int64_t>(row[DELETED]) != 0 || text(row[TITLE]).isEmpty()) {
                stretch.purged.push_back(position);
                return;
            }
            const QString& category = text(row[CATEGORY]);
            auto seen = categoriesSeen.constFind(category);
            if (seen == categoriesSeen.cend()) {
                seen = categoriesSeen.insert(category, FixedText<80>(category));
                if (!category.isEmpty())
                    stretch.categories << category;
            }
            const QString& room = text(row[ARTIST]);
            if (!room.isEmpty() && !roomsSeen.contains(room)) {
                roomsSeen.insert(room);
                stretch.rooms << room;
            }
            BrowseEntry& e = stretch.entries.emplace_back();
            e.CATEGORY = *seen;
            e.POINTER = position;
            e.TITLEKEY = text(row[TITLEKEY]);
            e.STARKEY = text(row[ARTISTKEY]);
            stretch.order.add(sortTextOf(e, field));
        },
        {TITLE, CATEGORY, ARTIST, DELETED, ARTISTKEY, TITLEKEY});
    stretch.order.sort();
    return stretch;
}
} // namespace

std::vector<ListStretch> readListStretches(KeyedFile& file, SortField field) {
    const auto [first, last] = file.positionRange();
    std::vector<ListStretch> stretches;
    if (errorCode() != ErrorCode::None) {
        stretches.emplace_back().rc = SQLITE_ERROR;
        return stretches;
    }
    const std::int64_t count = std::clamp<std::int64_t>((last - first) / recordsPerStretch + 1, 1,
                                                        std::max(1, QThread::idealThreadCount()));
    std::vector<std::future<ListStretch>> reads;
    for (std::int64_t k = 0; k < count; ++k)
        reads.push_back(std::async(std::launch::async, readStretch, std::cref(file),
                                   first + (last - first) * k / count,
                                   first + (last - first) * (k + 1) / count, field));
    for (auto& read : reads)
        stretches.push_back(read.get());
    return stretches;
}
