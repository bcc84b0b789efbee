#pragma once

#include "storage/itemrecord.h"

#include <functional>
#include <memory>

// The item a report's bands print: its run reads each item into it before printing it.
using PrintedItem = std::shared_ptr<const ItemRecord>;

// A value of an item, as a report's table of fields names it.
using ItemValue = std::function<FieldValue(const ItemRecord&)>;

template <int Width> ItemValue fieldOf(FixedText<Width> ItemRecord::*field) {
    return [field](const ItemRecord& item) { return FieldValue((item.*field).text()); };
}

inline ItemValue fieldOf(Amount ItemRecord::*field) {
    return [field](const ItemRecord& item) { return FieldValue((item.*field).hundredths()); };
}

// The value a report control reads from the printed item.
inline std::function<FieldValue()> valueOf(PrintedItem item, ItemValue value) {
    return [item = std::move(item), value = std::move(value)] { return value(*item); };
}

template <typename Member>
std::function<FieldValue()> valueOf(PrintedItem item, Member ItemRecord::*field) {
    return valueOf(std::move(item), fieldOf(field));
}
