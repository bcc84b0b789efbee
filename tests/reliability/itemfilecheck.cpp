/*
 * Judges an item file by opening it through the storage layer, querying SQLite on that same
 * connection, then walking its records to map live positions.
 */
#include "itemfilecheck.h"
#include "succeeded.h"

#include "platform/keyedfileparts.h"
#include "storage/itemfile.h"

#include <sqlite3.h>

ItemFileCheck checkItemFile(const QString& name) {
    ItemFileCheck check;
    ItemRecord record;
    ItemFile file(record);
    file.setName(name);
    Result opened = file.open();
    if (opened.code() == ErrorCode::FileLocked) {
        file.removeStaleLock();
        opened = file.open();
    }
    check.openResult = opened.code();
    if (check.openResult != ErrorCode::None)
        return check;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(DriverConnection::of(file.file()), "PRAGMA integrity_check", -1, &st,
                       nullptr);
    // The first row is "ok" only for a sound database, otherwise it describes a problem, so one
    // step decides.
    check.integrityOk =
        sqlite3_step(st) == SQLITE_ROW &&
        QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    // Each next() refills record; a title that is no number, such as "Atlas", goes under key 0.
    Result read = file.set();
    while (read && (read = file.next()))
        if (!record.title.isBlank() && record.deleted == 0)
            check.live[record.title.trimmed().toInt()].push_back(file.position());
    file.close();
    return check;
}
