#include "itemfilecheck.h"

#include "platform/keyedfileparts.h"
#include "storage/itemfile.h"

#include <sqlite3.h>

ItemFileCheck checkItemFile(const QString& name) {
    ItemFileCheck check;
    ItemRecord record;
    ItemFile file(record);
    file.setName(name);
    file.open();
    if (errorCode() == ErrorCode::FileLocked) {
        file.removeStaleLock();
        file.open();
    }
    check.openResult = errorCode();
    if (check.openResult != ErrorCode::None)
        return check;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(DriverConnection::of(file.file()), "PRAGMA integrity_check", -1, &st,
                       nullptr);
    check.integrityOk =
        sqlite3_step(st) == SQLITE_ROW &&
        QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    file.set();
    for (file.next(); errorCode() == ErrorCode::None; file.next())
        if (!record.title.isBlank() && record.deleted == 0)
            check.live[record.title.trimmed().toInt()].push_back(file.position());
    file.close();
    return check;
}
