#pragma once

class Inventory;
struct ItemRecord;

// The "Pick a Photo" file dialog, starting at the item's photo in the inventory: stores the
// chosen file's path into the item's photoFile and returns whether a file was chosen.
bool choosePhoto(const Inventory& inventory, ItemRecord& item);
