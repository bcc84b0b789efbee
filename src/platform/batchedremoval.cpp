#include "batchedremoval.h"

#include "keyedfileparts.h"
#include "sqliteconnection.h"

#include <sqlite3.h>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Removes records from `next` on until half the batch's time is spent, leaving the rest
// for the commit and its syncs; `next` moves past the ones done.
int removeSome(Query& remove, const std::vector<std::int64_t>& positions, std::size_t& next,
               std::chrono::milliseconds batch) {
    const Clock::time_point end = Clock::now() + batch / 2;
    while (next < positions.size()) {
        remove.bind(1, positions[next]);
        remove.step();
        const int rc = remove.rc();
        remove.rewind();
        if (rc != SQLITE_DONE)
            return rc;
        ++next;
        if (Clock::now() >= end)
            break;
    }
    return SQLITE_OK;
}
} // namespace

Result removeInBatches(const QString& path, const QString& table,
                       const std::vector<std::int64_t>& positions, const QString& condition,
                       std::chrono::milliseconds batch, const std::function<bool()>& goOn) {
    sqlite3* db = nullptr;
    int rc = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &db);
    if (rc == SQLITE_OK)
        rc = exec(db, "PRAGMA synchronous = EXTRA");
    if (rc == SQLITE_OK) {
        // A writer waiting for its turn is let in at once, not after the busy timeout.
        sqlite3_busy_timeout(db, int(batch.count()));
        Query remove(
            db,
            QStringLiteral("DELETE FROM %1 WHERE position = ?1 AND (%2)").arg(table, condition));
        rc = remove.prepared() ? SQLITE_OK : remove.rc();
        std::size_t next = 0;
        while (rc == SQLITE_OK && next < positions.size() && goOn()) {
            const std::size_t first = next;
            rc = exec(db, "BEGIN IMMEDIATE");
            if (rc == SQLITE_OK)
                rc = removeSome(remove, positions, next, batch);
            if (rc == SQLITE_OK)
                rc = exec(db, "COMMIT");
            if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0)
                exec(db, "ROLLBACK");
            if (rc == SQLITE_BUSY) {
                next = first;
                rc = SQLITE_OK;
            }
            // The other connections' turn: a writer kept waiting tries every millisecond.
            if (next < positions.size())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    const Result ended = sqliteResult(rc, db, path);
    sqlite3_close_v2(db);
    return ended;
}
