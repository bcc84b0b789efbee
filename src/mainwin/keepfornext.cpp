/*
 * Copies six fields into the next item and leaves its other fields untouched.
 */
#include "keepfornext.h"

void keepForNextItem(const ItemRecord& saved, ItemRecord& next) {
    next.room = saved.room;
    next.category = saved.category;
    next.location = saved.location;
    next.store = saved.store;
    next.buyDate = saved.buyDate;
    next.heir = saved.heir;
}
