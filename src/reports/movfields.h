#pragma once

#include "storage/itemrecord.h"

#include <functional>

// The value a report control reads from the item in hand.
template <int Width> std::function<FieldValue()> movField(FixedText<Width> ItemRecord::*field) {
    return [field] { return FieldValue((MOV.*field).text()); };
}

inline std::function<FieldValue()> movField(Amount ItemRecord::*field) {
    return [field] { return FieldValue((MOV.*field).hundredths()); };
}
