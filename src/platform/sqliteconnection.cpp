#include "sqliteconnection.h"

#include <QFile>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {
constexpr int busyTimeoutMs = 1000;

// A connection kept waiting tries again every millisecond, so that it gets its turn in the
// short pause between another connection's batches; it gives up after the timeout.
int tryAgainSoon(void*, int tries) {
    if (tries >= busyTimeoutMs)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}
} // namespace

int openConnection(const QString& path, int flags, sqlite3** db, const char* vfs) {
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db, flags, vfs);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_handler(*db, tryAgainSoon, nullptr);
    return SQLITE_OK;
}
