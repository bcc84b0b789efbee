/*
 * Keeps one household's details in a table that can hold a single row, number 1. A save replaces
 * that row whole, and a read gives empty details both when there is no row and when the read
 * fails, so the Result is what tells the two apart.
 */
#include "householdtable.h"

#include "storeparts.h"

namespace {
// One row, number 1: a file holds the details of one household.
constexpr const char* householdTable =
    "CREATE TABLE household (id INTEGER PRIMARY KEY CHECK (id = 1), "
    "owner TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '', "
    "insurer TEXT NOT NULL DEFAULT '', policy TEXT NOT NULL DEFAULT '', "
    "agentphone TEXT NOT NULL DEFAULT '')";

Result failure(const KeyedFile& file, const Query& query, const char* doing) {
    return Result::fileSystemError(
        QStringLiteral("The household details could not be %1").arg(doing),
        QString::number(query.rc()), file.name());
}
} // namespace

SchemaStep householdSchemaStep() {
    return {3, {QString::fromLatin1(householdTable)}};
}

bool lacksHouseholdTable(const KeyedFile& file) {
    // Compared with false, not negated: an empty optional, from a failed look-up, is not equal to
    // false, so the table counts as lacking only when that is known.
    return holdsTable(file, "household") == false;
}

Result selectHousehold(const KeyedFile& file, Household& household) {
    Query query(DriverConnection::of(file),
                QStringLiteral("SELECT owner, address, insurer, policy, "
                               "agentphone FROM household WHERE id = 1"));
    household = {};
    if (query.step()) {
        household = {query.text(0), query.text(1), query.text(2), query.text(3), query.text(4)};
        // The first step stops on the row; this one moves past it, so that finished can tell a
        // completed read from a failed one.
        query.step();
    }
    if (!query.finished()) {
        household = {};
        return failure(file, query, "read");
    }
    return {};
}

Result replaceHousehold(KeyedFile& file, const Household& household) {
    Query query(DriverConnection::of(file),
                QStringLiteral("INSERT OR REPLACE INTO household (id, owner, "
                               "address, insurer, policy, agentphone) "
                               "VALUES (1, ?, ?, ?, ?, ?)"));
    int index = 0;
    // The order has to match the column list above; the number 1 is written in the SQL, so owner
    // is the first parameter.
    for (const QString* text : {&household.owner, &household.address, &household.insurer,
                                &household.policy, &household.agentPhone})
        query.bindText(++index, text->toUtf8());
    query.step();
    if (!query.finished())
        return failure(file, query, "saved");
    return {};
}
