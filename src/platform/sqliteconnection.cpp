/*
 * Opens an SQLite connection and sets it up before the caller runs anything on it.
 */
#include "sqliteconnection.h"

#include <QFile>
#include <sqlite3.h>

namespace {
// How long a call waits for another connection's lock before it gives up.
constexpr int busyTimeoutMs = 1000;
}

int openConnection(const QString& path, int flags, sqlite3** db, const char* vfs) {
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db, flags, vfs);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(*db, busyTimeoutMs);
    return SQLITE_OK;
}
