#pragma once

#include "platform/keyedfile.h"

#include <QString>
#include <QStringList>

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

// The details of the open item file; empty when none were saved. A failed read sets the
// error state.
Household readHousehold(const KeyedFile& file);
// Replaces the saved details with these, whole, in one statement; false (error state
// set) when they could not be written.
bool writeHousehold(KeyedFile& file, const Household& household);
