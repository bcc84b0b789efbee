/*
 * Replaces the gone stamps from the worth book and forgets old positions.
 */
#include "goneitems.h"

#include "storage/itemworth.h"

void GoneItems::load(const WorthBook& book) {
    items = book.gone();
    positions.clear();
}

bool GoneItems::contains(ItemIdentity item) const {
    return holdsItem(items, item);
}
