#pragma once

#include "platform/keyedfile.h"

#include <QString>

#include <cstdint>
#include <vector>

// The fields a change of many items sets, each to one text as the file stores it.
struct FieldChange {
    int column; // where the field stands in a Row (ItemField)
    QString text;
};

// One item of a change of many: the version it was shown in and the one that replaced it;
// saved is 0 for an item deleted, which has no new version.
struct VersionStep {
    std::int64_t shown = 0;
    std::int64_t saved = 0;
};

// What the lists need of a version that a change made live again or anew.
struct LiveVersion {
    std::int64_t position = 0;
    QString titleKey;
    QString roomKey;
    QString category;
    QString room;
};

// What a change of many did: its steps for the undo, the versions now live.
struct ManyChanged {
    std::vector<VersionStep> steps;
    std::vector<LiveVersion> live;
};

// Each live item at the positions saved as a new version with the fields set, the version
// shown marked deleted, as a single save does; in one transaction, all of them or none.
// A failure when nothing was written (an item not live counts).
Result changeItems(KeyedFile& file, const std::vector<std::int64_t>& positions,
                   const std::vector<FieldChange>& fields, ManyChanged& changed);
// Each live item at the positions marked deleted; all of them or none.
Result deleteItems(KeyedFile& file, const std::vector<std::int64_t>& positions,
                   ManyChanged& changed);
// Puts every item back as it was before the steps: each saved version deleted, each shown
// one live again; all of them or none. restored gets the versions live again.
Result undoSteps(KeyedFile& file, const std::vector<VersionStep>& steps,
                 std::vector<LiveVersion>& restored);
