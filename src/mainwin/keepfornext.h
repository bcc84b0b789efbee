#pragma once

#include "storage/itemrecord.h"

// What the next item keeps of the one just saved, as a household enters one room's things
// one after the other: room, category, location, store, buy date and heir.
void keepForNextItem(const ItemRecord& saved, ItemRecord& next);
