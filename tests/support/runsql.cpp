#include "runsql.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

void runSql(const QString& name, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(name).constData(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}
