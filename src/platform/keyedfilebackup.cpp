#include "keyedfilebackup.h"

#include "combiningvfs.h"
#include "keyedfileparts.h"
#include "replacefile.h"
#include "sqliteconnection.h"

#include <QFile>
#include <sqlite3.h>

namespace {
bool copyPagesTo(sqlite3* source, const QString& path, const QString& sourceName) {
    sqlite3* dest = nullptr;
    // The copy is written from its first page to its last: in large writes.
    int rc = openConnection(path, SQLITE_OPEN_READWRITE, &dest, writeCombiningVfs());
    // The copy takes its name only once whole and synced: it needs no journal. The sync at
    // the end of the backup is what tells a write that failed.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(dest, "PRAGMA journal_mode = OFF; PRAGMA synchronous = NORMAL", nullptr,
                          nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? sqlite3_errcode(dest) : rc;
        }
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        setSqliteError(rc, dest ? dest : source, sourceName);
    else
        clearError();
    const KeptError failure;
    sqlite3_close_v2(dest);
    failure.restore();
    return failure.code == ErrorCode::None;
}
} // namespace

bool backUpKeyedFile(const QString& source, const QString& target) {
    const QString copy = reserveNameBeside(target);
    if (copy.isEmpty())
        return false;
    sqlite3* db = nullptr;
    const int rc = openConnection(source, SQLITE_OPEN_READONLY, &db);
    if (rc != SQLITE_OK)
        setSqliteError(rc, db, source);
    const bool copied = rc == SQLITE_OK && copyPagesTo(db, copy, source);
    const KeptError failure;
    sqlite3_close_v2(db);
    if (!copied) {
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-journal"));
        failure.restore();
        return false;
    }
    return replaceFileWith(target, copy);
}
