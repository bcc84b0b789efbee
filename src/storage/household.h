#pragma once

#include "platform/keyedfile.h"
#include "platform/store/householdtable.h"

// The details of the open item file; empty when none were saved. A failed read sets the
// error state.
Household readHousehold(const KeyedFile& file);
// Replaces the saved details with these, whole, in one statement; false (error state
// set) when they could not be written.
bool writeHousehold(KeyedFile& file, const Household& household);
