// The load's anchor, timed inside one process as SQLite alone does it:
//   trovella-sql scan FILE REPS SQL   opens the file, steps every row of SQL touching each
//                                     column's value without printing it, and closes it
// It prints the median, minimum and maximum milliseconds of its REPS repetitions.
#include "timing.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
[[noreturn]] void fail(sqlite3* db, const char* what) {
    std::fprintf(stderr, "trovella-sql: %s: %s\n", what, db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

sqlite3* openFile(const char* path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        fail(db, path);
    return db;
}

// A sum of what each row holds, so that no value goes unread.
long long scan(const char* path, const char* sql) {
    sqlite3* db = openFile(path);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(db, sql);
    long long sum = 0;
    const int columns = sqlite3_column_count(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_INTEGER) {
                sum += sqlite3_column_int64(statement, c);
            } else {
                const auto* text = sqlite3_column_text(statement, c);
                const int bytes = sqlite3_column_bytes(statement, c);
                sum += bytes + (bytes ? text[bytes - 1] : 0);
            }
        }
    }
    if (rc != SQLITE_DONE)
        fail(db, sql);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return sum;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], "scan")) {
        std::fprintf(stderr, "usage: trovella-sql scan FILE REPS SQL\n");
        return 2;
    }
    const char* path = argv[2];
    const int repetitions = std::atoi(argv[3]);
    const char* sql = argv[4];
    long long sum = 0;
    printTimes(timed(repetitions, [&] { sum += scan(path, sql); }));
    return sum == -1 ? 1 : 0;
}
