#pragma once

#include "itemrecord.h"
#include "itemworth.h"
#include "platform/result.h"

#include <cstdint>
#include <functional>

// Each live item of the file, read beside any program that has it open, with its number
// (0 for none) and its worth and status; what is written out of a file reads it so.
using LiveItemVisit =
    std::function<void(const ItemRecord& item, std::int64_t number, const WorthRow& worth)>;
// The first failure ends the walk and is given back, naming the file.
Result readLiveItems(const QString& itemFile, const LiveItemVisit& visit);
