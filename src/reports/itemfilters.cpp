/*
 * Tests and orders field values, which are held either as a 64-bit number or as a text. The row
 * tests decide what a report's walk keeps, and the comparison puts two values in order; both read
 * numbers through the same helper, so a text counts as the same number in each.
 */
#include "itemfilters.h"

#include "storage/itemrecord.h"

#include <algorithm>

namespace {
// A text that is not wholly a number, such as "12a", reads as 0.
std::int64_t asNumber(const FieldValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return *n;
    return std::get<QString>(v).trimmed().toLongLong();
}

bool filled(const FieldValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return *n != 0;
    return !withoutTrailingBlanks(std::get<QString>(v)).isEmpty();
}

// A row shorter than the file's fields reads blank beyond its end.
FieldValue fieldOf(const Row& row, int field) {
    return std::size_t(field) < row.size() ? row[std::size_t(field)] : FieldValue(QString());
}
} // namespace

namespace ItemFilter {
bool live(const Row& row) {
    return asNumber(fieldOf(row, ItemField::Deleted)) == 0;
}

KeyView::Filter liveWith(int field) {
    return [field](const Row& row) { return live(row) && filled(fieldOf(row, field)); };
}

int compare(const FieldValue& a, const FieldValue& b) {
    if (std::holds_alternative<std::int64_t>(a) || std::holds_alternative<std::int64_t>(b)) {
        const std::int64_t x = asNumber(a), y = asNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const QString& x = std::get<QString>(a);
    const QString& y = std::get<QString>(b);
    // Running to the longer length makes "Oak" equal to "Oak  ", while "Oak" comes after "Oak"
    // with a tab, since a blank (32) is above a tab (9).
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const ushort cx = i < x.size() ? x[i].unicode() : ushort(' ');
        const ushort cy = i < y.size() ? y[i].unicode() : ushort(' ');
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return 0;
}
} // namespace ItemFilter
