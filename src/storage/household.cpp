/*
 * Reads and writes the single row of household details in an open item file. Both functions leave
 * their outcome in the shared error state, clearing it on success, so a caller of readHousehold()
 * has to look there to tell empty details from a failed read.
 */
#include "household.h"

#include "platform/errorstate.h"
#include "platform/sqlitequery.h"

namespace {
// One row, number 1: a file holds the details of one household.
constexpr const char* householdTable =
    "CREATE TABLE household (id INTEGER PRIMARY KEY CHECK (id = 1), "
    "owner TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '', "
    "insurer TEXT NOT NULL DEFAULT '', policy TEXT NOT NULL DEFAULT '', "
    "agentphone TEXT NOT NULL DEFAULT '')";

void setFailure(const Query& query, const char* doing) {
    setFileSystemError(QStringLiteral("The household details could not be %1").arg(doing),
                       QString::number(query.rc()));
}
} // namespace

SchemaStep householdSchemaStep() {
    return {3, {QString::fromLatin1(householdTable)}};
}

Household readHousehold(const KeyedFile& file) {
    if (!file.isOpen()) {
        setError(ErrorCode::FileNotOpen);
        return {};
    }
    // A file of an older version, read as it is, has no details yet.
    Query table(file.handle(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                              "type = 'table' AND name = 'household'"));
    // If this lookup itself fails, the outcome rests on the query below, which has its own error
    // check.
    if (table.step() && table.number(0) == 0) {
        clearError();
        return {};
    }
    Query query(file.handle(), QStringLiteral("SELECT owner, address, insurer, policy, "
                                              "agentphone FROM household WHERE id = 1"));
    Household household;
    if (query.step()) {
        household = {query.text(0), query.text(1), query.text(2), query.text(3), query.text(4)};
        // Steps past the only row, so that finished() can confirm the query ended without an
        // error; with no row stored, the first step already ends it and the details stay empty.
        query.step();
    }
    if (!query.finished()) {
        setFailure(query, "read");
        return {};
    }
    clearError();
    return household;
}

bool writeHousehold(KeyedFile& file, const Household& household) {
    if (!file.isOpen()) {
        setError(ErrorCode::FileNotOpen);
        return false;
    }
    // With id fixed at 1, REPLACE overwrites the stored row, so saving again does not add a
    // second.
    Query query(file.handle(), QStringLiteral("INSERT OR REPLACE INTO household (id, owner, "
                                              "address, insurer, policy, agentphone) "
                                              "VALUES (1, ?, ?, ?, ?, ?)"));
    int index = 0;
    // The order of this list has to match the columns named in the INSERT.
    for (const QString* text : {&household.owner, &household.address, &household.insurer,
                                &household.policy, &household.agentPhone})
        query.bindText(++index, text->toUtf8());
    query.step();
    if (!query.finished()) {
        setFailure(query, "saved");
        return false;
    }
    clearError();
    return true;
}
