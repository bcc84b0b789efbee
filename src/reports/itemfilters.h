#pragma once

#include "platform/keyedfile.h"

// Which items a report prints, each tested on the row its walk reads.
namespace ItemFilter {
// Items not deleted.
bool live(const Row& row);
// Live items whose field is filled: a text not blank, a number not zero.
KeyView::Filter liveWith(int field);
// Values in range order: numbers as numbers (a text beside a number counts as the number it
// holds, blank as 0); texts in character order, the shorter padded with blanks. Below zero
// when a comes first.
int compare(const FieldValue& a, const FieldValue& b);
} // namespace ItemFilter
