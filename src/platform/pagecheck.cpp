/*
 * Runs SQLite's quick check, directly or on a thread with its own connection. The constructor
 * opens the connection and starts the check; done() polls and verdict() collects the result.
 */
#include "pagecheck.h"

#include "sqliteconnection.h"
#include "sqlitequery.h"

#include <sqlite3.h>

#include <chrono>

PageCheckVerdict checkPages(sqlite3* db) {
    // The 1 stops the check at the first problem; a single row "ok" means none was found.
    Query check(db, QStringLiteral("PRAGMA quick_check(1)"));
    const bool sound = check.step() && check.text(0) == QLatin1String("ok");
    return {check.rc(), sound};
}

BackgroundPageCheck::BackgroundPageCheck(const QString& path) {
    const int rc = openConnection(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &db_);
    result_ = std::async(std::launch::async, [this, rc] {
        // A failed open still yields a verdict: its code, with sound left false.
        return rc == SQLITE_OK ? checkPages(db_) : PageCheckVerdict{rc};
    });
}

// The order matters: the interrupt cuts the check short, the wait lets the thread leave db_, and
// only then is it closed.
BackgroundPageCheck::~BackgroundPageCheck() {
    if (db_)
        sqlite3_interrupt(db_);
    if (result_.valid())
        result_.wait();
    sqlite3_close_v2(db_);
}

bool BackgroundPageCheck::done() const {
    // Once verdict() has taken the result the future is no longer valid, and this stays true.
    return !result_.valid() ||
           result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

PageCheckVerdict BackgroundPageCheck::verdict() {
    return result_.get();
}
