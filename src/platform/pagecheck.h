#pragma once

#include <QString>

#include <future>

struct sqlite3;

// The storage engine's quick check of every page of a database file.
struct PageCheckVerdict {
    int rc = 0;         // the check's own result code: SQLITE_ROW when it ran
    bool sound = false; // the check found nothing wrong
};

PageCheckVerdict checkPages(sqlite3* db);
// The check on a read-only connection of its own, so other reads of the file go on meanwhile.
std::future<PageCheckVerdict> checkPagesInBackground(const QString& path);
