#include "browsequeues.h"

#include "platform/textorder.h"

const FixedText<150>& sortTextOf(const BrowseEntry& entry, SortField field) {
    switch (field) {
    case SortField::TitleKey:
        return entry.TITLEKEY;
    case SortField::StarKey:
        return entry.STARKEY;
    case SortField::SortKey:
        break;
    }
    return entry.SORTKEY;
}

bool lessByTitleKey(const BrowseEntry& a, const BrowseEntry& b) {
    return lessNoCase(a.TITLEKEY.text(), b.TITLEKEY.text());
}

bool lessByStarKey(const BrowseEntry& a, const BrowseEntry& b) {
    return lessNoCase(a.STARKEY.text(), b.STARKEY.text());
}
