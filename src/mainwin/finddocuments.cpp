/*
 * Adds to a find the items whose documents hold the text in their file name or note. It first
 * gathers the creation date and time of the items those documents belong to, then scans the item
 * records for these pairs, which link a document to its item. With ignoreCase set, wanted must
 * arrive upper-cased, because only the searched text is folded here.
 */
#include "finddocuments.h"

#include "storage/documents.h"

#include <set>
#include <unordered_set>
#include <utility>

QString findInDocuments(KeyedFile& file, const QString& wanted, bool ignoreCase,
                        const std::vector<FoundStretch>& alreadyFound, FoundStretch& out) {
    out = {};
    std::vector<Document> documents;
    if (QString failure = Documents(file).all(documents); !failure.isEmpty())
        return failure;
    const auto holds = [&](const QString& text) {
        return (ignoreCase ? text.toUpper() : text).contains(wanted);
    };
    std::set<std::pair<std::int32_t, std::int32_t>> items;
    for (const Document& d : documents)
        if (holds(d.fileName) || holds(d.note))
            items.emplace(d.item.createdDate, d.item.createdTime);
    if (items.empty())
        return {};
    // Positions already found are left out of the scan's results, so no item is listed twice.
    std::unordered_set<std::int64_t> found;
    for (const FoundStretch& stretch : alreadyFound)
        for (const BrowseEntry& e : stretch.found)
            found.insert(e.POINTER);
    using namespace ItemField;
    const auto [ranged, first, last] = file.positionRange();
    if (!ranged) {
        out.failure = ranged;
        return {};
    }
    // The lower bound is exclusive: with first at 5, passing 4 takes in record 5.
    const Result failure = file.readStoredRange(
        first - 1, last,
        [&](std::int64_t position, const std::vector<KeyedFile::StoredField>& f) {
            if (f[Deleted].number != 0 || f[Title].text.empty() || found.count(position) ||
                !items.count(
                    {std::int32_t(f[CreatedDate].number), std::int32_t(f[CreatedTime].number)}))
                return;
            addFound(out.found, position, QString::fromUtf8(f[TitleKey].text),
                     QString::fromUtf8(f[RoomKey].text));
        },
        {Deleted, Title, CreatedDate, CreatedTime, TitleKey, RoomKey});
    // A failed scan travels in out, where the caller checks it like any other stretch; the
    // returned text tells of unreadable documents.
    out.failure = failure;
    return {};
}
