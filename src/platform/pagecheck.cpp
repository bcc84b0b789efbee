/*
 * Runs SQLite's quick check, directly or on a thread that hands its verdict over through a future.
 */
#include "pagecheck.h"

#include "sqliteconnection.h"
#include "sqlitequery.h"

#include <sqlite3.h>

#include <chrono>

PageCheckVerdict checkPages(sqlite3* db) {
    Query check(db, QStringLiteral("PRAGMA quick_check(1)"));
    const bool sound = check.step() && check.text(0) == QLatin1String("ok");
    return {check.rc(), sound};
}

BackgroundPageCheck::BackgroundPageCheck(const QString& path, std::function<void()> ended) {
    const int rc = openConnection(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &db_);
    std::promise<PageCheckVerdict> verdict;
    result_ = verdict.get_future();
    thread_ =
        std::thread([this, rc, verdict = std::move(verdict), ended = std::move(ended)]() mutable {
            // The verdict is set before ended is called, so ended finds done() true. It must not
            // destroy this object, whose destructor joins this thread.
            verdict.set_value(rc == SQLITE_OK ? checkPages(db_) : PageCheckVerdict{rc});
            if (ended)
                ended();
        });
}

BackgroundPageCheck::~BackgroundPageCheck() {
    // Interrupting makes a running check return early; the connection may close only after the
    // join.
    if (db_)
        sqlite3_interrupt(db_);
    thread_.join();
    sqlite3_close_v2(db_);
}

bool BackgroundPageCheck::done() const {
    // verdict() empties the future, which counts as done.
    return !result_.valid() ||
           result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

PageCheckVerdict BackgroundPageCheck::verdict() {
    return result_.get();
}
