#pragma once

#include "documents.h"
#include "household.h"
#include "itemfile.h"

#include <QString>

// An inventory as the program has it in hand: the item file, the path it was chosen by, and
// what its store keeps beside the items, its documents and household details. The main
// window and each tool command own one and hand it to what reads or writes it.
class Inventory {
public:
    // The item file reads into and writes from the record given.
    explicit Inventory(ItemRecord& record) : items(record) {}

    ItemFile items;
    // The item file chosen, kept whole whatever its length; it may name a file not yet open.
    QString path;

    Documents documents() { return Documents(items.file()); }
    HouseholdRead household() const { return readHousehold(items.file()); }
    Result writeHousehold(const Household& household) {
        return ::writeHousehold(items.file(), household);
    }
    // The name of the item file while it is open, which nothing may replace; empty when none.
    QString fileInUse() const { return items.isOpen() ? items.name() : QString(); }
    // Where the photo an item names is: a relative path is taken from the item file's folder,
    // so an inventory and its photos can move together.
    QString photoFileOf(const QString& stored) const;
};
