#include "pagecheck.h"

#include <QFile>
#include <sqlite3.h>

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

std::future<PageCheckVerdict> checkPagesInBackground(const QString& path) {
    return std::async(std::launch::async, [name = QFile::encodeName(path)] {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(name.constData(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        const PageCheckVerdict verdict = rc == SQLITE_OK ? checkPages(db) : PageCheckVerdict{rc};
        sqlite3_close_v2(db);
        return verdict;
    });
}
