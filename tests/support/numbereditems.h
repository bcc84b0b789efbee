#pragma once

#include "storage/itemrecord.h"

#include <QString>

#include <functional>

// A new item file of `count` items in one transaction, the i-th (from 1) filled by `fill`
// on a cleared record, its keys built after.
void writeNumberedItems(const QString& name, int count,
                        const std::function<void(ItemRecord&, int)>& fill);
