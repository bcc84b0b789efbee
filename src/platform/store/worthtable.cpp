/*
 * Stores what is known of an item's worth and status, one row for each pair of created stamps and
 * none for an item with nothing to tell. Reads share one column list and rowOf; replaceWorth
 * chooses between writing and deleting by whether the row is empty. Failures go to the error
 * state, and the return value alone does not always show them.
 */
#include "worthtable.h"

#include "storeparts.h"

#include "platform/errorstate.h"

namespace {
// The order is shared by rowOf, which reads from 0, and replaceWorth, which binds from 1. A column
// added here needs its place in both, and one more question mark in the insert.
constexpr const char* columns =
    "createddate, createdtime, replacementcost, appraisedvalue, appraisaldate, appraiser, "
    "warrantyends, status, statusdate, statusnote, lastseen";

void setFailure(const Query& query, const char* doing) {
    setFileSystemError(QStringLiteral("The worth and status of the items could not be %1")
                           .arg(QLatin1String(doing)),
                       QString::number(query.rc()));
}

WorthRow rowOf(const Query& q) {
    WorthRow w;
    w.item = {std::int32_t(q.number(0)), std::int32_t(q.number(1))};
    // Amounts are stored as whole hundredths, so 1250 in the column is 12.50.
    w.replacementCost = Amount::fromHundredths(q.number(2));
    w.appraisedValue = Amount::fromHundredths(q.number(3));
    w.appraisalDate = std::int32_t(q.number(4));
    w.appraiser = q.text(5);
    w.warrantyEnds = std::int32_t(q.number(6));
    w.status = int(q.number(7));
    w.statusDate = std::int32_t(q.number(8));
    w.statusNote = q.text(9);
    w.lastSeen = std::int32_t(q.number(10));
    return w;
}
} // namespace

// The primary key on the stamps is what lets INSERT OR REPLACE find the item's old row. The CHECK
// makes a save with a status outside 0 to 7 fail.
SchemaStep worthSchemaStep() {
    // By the created stamps, as the documents and numbers are: every version of an item,
    // an undo of its save, Save As and the backups keep them with it.
    return {5,
            {QStringLiteral(
                "CREATE TABLE itemworth (createddate INTEGER NOT NULL, "
                "createdtime INTEGER NOT NULL, replacementcost INTEGER NOT NULL DEFAULT 0, "
                "appraisedvalue INTEGER NOT NULL DEFAULT 0, "
                "appraisaldate INTEGER NOT NULL DEFAULT 0, appraiser TEXT NOT NULL DEFAULT '', "
                "warrantyends INTEGER NOT NULL DEFAULT 0, "
                "status INTEGER NOT NULL DEFAULT 0 CHECK (status BETWEEN 0 AND 7), "
                "statusdate INTEGER NOT NULL DEFAULT 0, statusnote TEXT NOT NULL DEFAULT '', "
                "lastseen INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (createddate, createdtime))")}};
}

bool holdsWorth(const KeyedFile& file) {
    // A failed look-up counts as not holding the table.
    return holdsTable(file, "itemworth").value_or(false);
}

WorthRow selectWorth(const KeyedFile& file, ItemIdentity item) {
    Query query(DriverConnection::of(file),
                QStringLiteral("SELECT %1 FROM itemworth WHERE createddate = ? AND "
                               "createdtime = ?")
                    .arg(QLatin1String(columns)));
    query.bind(1, item.createdDate);
    query.bind(2, item.createdTime);
    // Starts with the stamps alone, which is what isEmpty tests for. An item with no row and a
    // failed read both return this, and only the error state tells them apart.
    WorthRow row{item};
    if (query.step())
        row = rowOf(query);
    else if (!query.finished())
        setFailure(query, "read");
    return row;
}

std::vector<WorthRow> selectAllWorth(const KeyedFile& file) {
    std::vector<WorthRow> rows;
    Query query(DriverConnection::of(file),
                QStringLiteral("SELECT %1 FROM itemworth ORDER BY createddate, createdtime")
                    .arg(QLatin1String(columns)));
    while (query.step())
        rows.push_back(rowOf(query));
    if (!query.finished()) {
        setFailure(query, "read");
        // The rows read so far are dropped; an empty list can thus mean a failure or an empty
        // table.
        return {};
    }
    return rows;
}

// Both end days count. A first of 0 would take in the rows with no warranty, as 0 stands for none.
// The statuses left by the exclusion are 0, 1 and 7. EXISTS counts an item once even if several
// live rows carry its stamps, where a join would count it once for each.
std::int64_t countWarrantiesEnding(const KeyedFile& file, std::int32_t first, std::int32_t last) {
    Query query(DriverConnection::of(file),
                QStringLiteral("SELECT count(*) FROM itemworth w WHERE w.warrantyends BETWEEN ? "
                               "AND ? AND w.status NOT IN (2, 3, 4, 5, 6) AND EXISTS (SELECT 1 "
                               "FROM item i WHERE i.createddate = w.createddate AND "
                               "i.createdtime = w.createdtime AND i.deleted = 0 AND "
                               "trim(i.title) <> '')"));
    query.bind(1, first);
    query.bind(2, last);
    // count(*) gives a row even when nothing matches, so no row here is a failure and not a count
    // of 0.
    if (!query.step()) {
        setFailure(query, "read");
        return -1;
    }
    return query.number(0);
}

// Replaces the row whole, so a caller changing one detail has to pass the others as well. Deleting
// a row that is not there succeeds.
bool replaceWorth(KeyedFile& file, const WorthRow& row) {
    Query query(DriverConnection::of(file),
                row.isEmpty() ? QStringLiteral("DELETE FROM itemworth WHERE createddate = ? AND "
                                               "createdtime = ?")
                              : QStringLiteral("INSERT OR REPLACE INTO itemworth (%1) VALUES "
                                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(QLatin1String(columns)));
    query.bind(1, row.item.createdDate);
    query.bind(2, row.item.createdTime);
    // The DELETE has just the two stamps as parameters, in the same places as in the INSERT; the
    // other nine exist only there.
    if (!row.isEmpty()) {
        query.bind(3, row.replacementCost.hundredths());
        query.bind(4, row.appraisedValue.hundredths());
        query.bind(5, row.appraisalDate);
        query.bindText(6, row.appraiser.toUtf8());
        query.bind(7, row.warrantyEnds);
        query.bind(8, row.status);
        query.bind(9, row.statusDate);
        query.bindText(10, row.statusNote.toUtf8());
        query.bind(11, row.lastSeen);
    }
    query.step();
    if (!query.finished()) {
        setFailure(query, "saved");
        return false;
    }
    return true;
}
