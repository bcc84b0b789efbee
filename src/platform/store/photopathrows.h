#pragma once

#include "itemidentity.h"
#include "platform/keyedfile.h"

#include <QString>
#include <cstdint>
#include <functional>

// What an item row holds that says which picture its photo path names, as stored.
struct PhotoPathRow {
    ItemIdentity item;
    QString title;
    std::int64_t deleted = 0;
    QString photoPath;
};

// Gives each row of the item table to take, in the order of their positions (the header
// record first), reading only these columns. The storage engine's words for a failure,
// empty when every row was read.
QString forEachPhotoPathRow(const KeyedFile& file,
                            const std::function<void(const PhotoPathRow&)>& take);
