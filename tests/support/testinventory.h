#pragma once

#include "storage/inventory.h"

// The inventory a test reads, writes and prints, as the main window or a tool command
// hands over its own.
struct WithInventory {
    ItemRecord inventoryRecord;
    Inventory inventory{inventoryRecord};
};
