#pragma once

#include "platform/keyedfile.h"
#include "platform/result.h"

#include <QString>

// Whose inventory it is, for the pages handed to an insurer: every detail optional. They
// are kept in the item file, so they travel with it.
struct Household {
    QString owner{};
    QString address{}; // may run over several lines
    QString insurer{};
    QString policy{};
    QString agentPhone{};

    bool operator==(const Household&) const = default;
    bool isEmpty() const { return *this == Household{}; }
};

// What the item file's third version adds: the household's table.
SchemaStep householdSchemaStep();

// Whether the open file is known to lack the table, as one of an older version read as it
// is does.
bool lacksHouseholdTable(const KeyedFile& file);
// The saved details, empty when none were saved or they could not be read.
Result selectHousehold(const KeyedFile& file, Household& household);
// Replaces the saved details with these, whole, in one statement.
Result replaceHousehold(KeyedFile& file, const Household& household);
