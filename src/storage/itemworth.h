#pragma once

#include "platform/store/worthtable.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What an item is worth beyond its value and price, and what became of it.

namespace ItemStatus {
enum : int { InTheHome, Lent, Sold, GivenAway, ThrownAway, Lost, Stolen, Damaged, Count };
}

// The statuses' names, by their numbers: "In the home", "Lent", ...
const QStringList& statusNames();
// The name of a stored status; a number beyond the list is shown as such, never as another.
QString statusName(int status);
// Whether an item of the status is no longer in the household's hands.
bool isGone(int status);

// A date as it is typed: month/day/year, or year-month-day; 0 for a blank text, nothing for
// a text that is no date.
std::optional<std::int32_t> dayOfText(const QString& text);

// The item's row; empty when it has none or the file keeps none. A failed read sets the
// error state.
WorthRow readWorth(const KeyedFile& file, ItemIdentity item);
// Keeps the row for its item in the file. False, with the error state set, when it could
// not be written.
bool writeWorth(KeyedFile& file, const WorthRow& row);

// Whether the stamps, in order, hold the item's.
bool holdsItem(const std::vector<ItemIdentity>& items, ItemIdentity item);

// Every row of one file, looked up by the item's stamps.
class WorthBook {
public:
    WorthBook() = default;
    explicit WorthBook(std::vector<WorthRow> rows);
    // The rows of the open file; none when it keeps none. A failed read sets the error
    // state and gives an empty book.
    static WorthBook of(const KeyedFile& file);

    // The item's row, empty for one without.
    WorthRow of(ItemIdentity item) const;
    bool gone(ItemIdentity item) const { return isGone(of(item).status); }
    bool anyGone() const;
    // The stamps of the items gone, in order.
    std::vector<ItemIdentity> gone() const;
    const std::vector<WorthRow>& rows() const { return rows_; }

private:
    std::vector<WorthRow> rows_; // in the order of the stamps
};
