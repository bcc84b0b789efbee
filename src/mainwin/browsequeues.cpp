/*
 * Picks the trimmed key a list shows for its sort field, and orders entries by the same trimmed
 * keys through lessNoCase.
 */
#include "browsequeues.h"

#include "platform/textorder.h"

const QString& sortTextOf(const BrowseEntry& entry, SortField field) {
    switch (field) {
    case SortField::TitleKey:
        return entry.titleKey.trimmed();
    case SortField::StarKey:
        return entry.STARKEY.trimmed();
    case SortField::SortKey:
        // SORTKEY is returned after the switch, which leaves no path without a result.
        break;
    }
    return entry.SORTKEY.trimmed();
}

bool lessByTitleKey(const BrowseEntry& a, const BrowseEntry& b) {
    return lessNoCase(a.titleKey.trimmed(), b.titleKey.trimmed());
}

bool lessByStarKey(const BrowseEntry& a, const BrowseEntry& b) {
    return lessNoCase(a.STARKEY.trimmed(), b.STARKEY.trimmed());
}
