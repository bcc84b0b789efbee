/*
 * Tells what an item is worth and what became of it, finding its row by the item's created date
 * and time. readWorth asks the file for one row, while a WorthBook takes them all, sorts them once
 * when built and answers by binary search. Both ask holdsWorth first, so a file that keeps no
 * worth gives empty results instead of a failed read.
 */
#include "itemworth.h"

#include "platform/stdtime.h"

#include <QDate>

#include <algorithm>

namespace {
// Pairs compare by date first and by time within a date; the sort and both binary searches must
// use this same key.
auto stamps(ItemIdentity i) {
    return std::pair(i.createdDate, i.createdTime);
}
} // namespace

const QStringList& statusNames() {
    static const QStringList names{QStringLiteral("In the home"), QStringLiteral("Lent"),
                                   QStringLiteral("Sold"),        QStringLiteral("Given away"),
                                   QStringLiteral("Thrown away"), QStringLiteral("Lost"),
                                   QStringLiteral("Stolen"),      QStringLiteral("Damaged")};
    return names;
}

QString statusName(int status) {
    // The list has eight names, for 0 to 7, so a stored 8 gives "Status 8" and -1 gives "Status
    // -1".
    return status >= 0 && status < statusNames().size() ? statusNames()[status]
                                                        : QStringLiteral("Status %1").arg(status);
}

// Lent and Damaged items count as still held, and so does a status number beyond the known ones.
bool isGone(int status) {
    return status == ItemStatus::Sold || status == ItemStatus::GivenAway ||
           status == ItemStatus::ThrownAway || status == ItemStatus::Lost ||
           status == ItemStatus::Stolen;
}

std::optional<std::int32_t> dayOfText(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return 0;
    // "3/4/2021" fits the first format, as March 4; "2021-3-4" fails it and gives the same day by
    // the second. A day number must be above 0, because 0 already means a blank text.
    for (const char* format : {"M/d/yyyy", "yyyy-M-d"}) {
        const QDate date = QDate::fromString(typed, QLatin1String(format));
        if (date.isValid() && StdTime::dayNumber(date) > 0)
            return std::int32_t(StdTime::dayNumber(date));
    }
    return std::nullopt;
}

WorthRow readWorth(const KeyedFile& file, ItemIdentity item) {
    return holdsWorth(file) ? selectWorth(file, item) : WorthRow{item};
}

bool writeWorth(KeyedFile& file, const WorthRow& row) {
    return replaceWorth(file, row);
}

WorthBook::WorthBook(std::vector<WorthRow> rows) : rows_(std::move(rows)) {
    std::sort(rows_.begin(), rows_.end(),
              [](const WorthRow& a, const WorthRow& b) { return stamps(a.item) < stamps(b.item); });
}

WorthBook WorthBook::of(const KeyedFile& file) {
    return holdsWorth(file) ? WorthBook(selectAllWorth(file)) : WorthBook();
}

WorthRow WorthBook::of(ItemIdentity item) const {
    const auto found = std::lower_bound(
        rows_.begin(), rows_.end(), stamps(item),
        [](const WorthRow& r, const auto& wanted) { return stamps(r.item) < wanted; });
    // The search stops at the first row not before the wanted stamps, which may be a later item's,
    // hence the comparison.
    return found != rows_.end() && found->item == item ? *found : WorthRow{item};
}

std::vector<ItemIdentity> WorthBook::gone() const {
    std::vector<ItemIdentity> items;
    for (const WorthRow& r : rows_)
        if (isGone(r.status))
            items.push_back(r.item);
    return items;
}

// The items must ascend by stamps, as gone() returns them; in another order the binary search
// could miss one.
bool holdsItem(const std::vector<ItemIdentity>& items, ItemIdentity item) {
    const auto found =
        std::lower_bound(items.begin(), items.end(), stamps(item),
                         [](ItemIdentity i, const auto& wanted) { return stamps(i) < wanted; });
    return found != items.end() && *found == item;
}

bool WorthBook::anyGone() const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const WorthRow& r) { return isGone(r.status); });
}
