#pragma once

#include "platform/keyedfile.h"
#include "platform/result.h"
#include "platform/store/householdtable.h"

// The details of the open item file, empty when none were saved, and how the read ended.
struct [[nodiscard]] HouseholdRead {
    Result outcome;
    Household household;
};
HouseholdRead readHousehold(const KeyedFile& file);
// Replaces the saved details with these, whole, in one statement.
Result writeHousehold(KeyedFile& file, const Household& household);
