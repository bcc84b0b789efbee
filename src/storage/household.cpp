#include "household.h"

HouseholdRead readHousehold(const KeyedFile& file) {
    if (!file.isOpen())
        return {Result::failure(ErrorCode::FileNotOpen, file.name()), {}};
    // A file of an older version, read as it is, has no details yet.
    HouseholdRead read;
    if (!lacksHouseholdTable(file))
        read.outcome = selectHousehold(file, read.household);
    return read;
}

Result writeHousehold(KeyedFile& file, const Household& household) {
    if (!file.isOpen())
        return Result::failure(ErrorCode::FileNotOpen, file.name());
    return replaceHousehold(file, household);
}
