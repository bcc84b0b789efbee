#pragma once

#include <QString>

class Inventory;
struct ItemRecord;

// The picture the shown item shows: its main photo among its documents, else the file
// its photo path names. A main photo that is missing or changed is not replaced by
// another: the path is then empty and the problem says why.
struct ItemPhoto {
    QString path;
    QString problem;
};
ItemPhoto itemPhoto(Inventory& inventory, const ItemRecord& item);
