#include "household.h"

#include "platform/errorstate.h"

Household readHousehold(const KeyedFile& file) {
    if (!file.isOpen()) {
        setError(ErrorCode::FileNotOpen);
        return {};
    }
    // A file of an older version, read as it is, has no details yet.
    Household household;
    if (!lacksHouseholdTable(file) && !selectHousehold(file, household))
        return {};
    clearError();
    return household;
}

bool writeHousehold(KeyedFile& file, const Household& household) {
    if (!file.isOpen()) {
        setError(ErrorCode::FileNotOpen);
        return false;
    }
    if (!replaceHousehold(file, household))
        return false;
    clearError();
    return true;
}
