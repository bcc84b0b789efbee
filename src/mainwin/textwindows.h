#pragma once

struct ItemRecord;

// The item's history ("Item History Window") and description ("Item Description Page"),
// edited in place.
void runHistoryWindow(ItemRecord& item);
void runDescriptionWindow(ItemRecord& item);
