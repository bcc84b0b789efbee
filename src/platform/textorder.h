#pragma once

#include <QStringView>
#include <string>

// The one text order of the program, shared by the in-memory lists and the item
// file's keys: letters A to Z folded to lower case, then code point order,
// trailing blanks ignored. It is the order of SQLite's NOCASE collation.
int compareNoCase(QStringView a, QStringView b);

// Appends the text's sort key: bytes that compare by memcmp, a shorter key first where
// one begins the other, as the texts compare.
void appendSortKey(std::string& out, QStringView s);

inline bool lessNoCase(QStringView a, QStringView b) {
    return compareNoCase(a, b) < 0;
}
