#include "pagecheck.h"

#include <QFile>
#include <sqlite3.h>

#include <chrono>

PageCheckVerdict checkPages(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    const bool sound =
        rc == SQLITE_ROW &&
        qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    return {rc, sound};
}

BackgroundPageCheck::BackgroundPageCheck(const QString& path) {
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // A write of the program's own may hold the file for a moment: the check waits for it
    // rather than taking the busy file for a damaged one.
    sqlite3_busy_timeout(db_, 1000);
    result_ = std::async(std::launch::async, [this, rc] {
        return rc == SQLITE_OK ? checkPages(db_) : PageCheckVerdict{rc};
    });
}

BackgroundPageCheck::~BackgroundPageCheck() {
    if (db_)
        sqlite3_interrupt(db_);
    if (result_.valid())
        result_.wait();
    sqlite3_close_v2(db_);
}

bool BackgroundPageCheck::done() const {
    return !result_.valid() ||
           result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

PageCheckVerdict BackgroundPageCheck::verdict() {
    return result_.get();
}
