#pragma once

#include <QStringView>
#include <cstdint>

// The one text order of the program, shared by the in-memory lists and the item
// file's keys: letters A to Z folded to lower case, then code point order,
// trailing blanks ignored. It is the order of SQLite's NOCASE collation.
int compareNoCase(QStringView a, QStringView b);

// A number in the same order as the first three characters of a text: texts with
// different prefixes compare as their prefixes do; equal ones need compareNoCase.
std::uint64_t noCasePrefix(QStringView s);

inline bool lessNoCase(QStringView a, QStringView b) {
    return compareNoCase(a, b) < 0;
}
