#include "runsql.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

void runSql(const QString& name, const QString& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file if it is missing.
    sqlite3_open(QFile::encodeName(name).constData(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

namespace {
// Each row of the statement as one line of its values, each with its type.
void appendRows(sqlite3* db, const QByteArray& sql, QByteArray& out) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            // The type is read before the blob, since fetching the blob may convert the value. The
            // integer 1 gives "1:1", the text '1' gives "3:1" and NULL gives "5:".
            out += QByteArray::number(sqlite3_column_type(st, i)) + ':';
            out += QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                              sqlite3_column_bytes(st, i));
            out += '\x1f';
        }
        out += '\n';
    }
    sqlite3_finalize(st);
}
} // namespace

QByteArray storedContent(const QString& name) {
    sqlite3* db = nullptr;
    EXPECT_EQ(
        sqlite3_open_v2(QFile::encodeName(name).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    QByteArray out;
    // Sorting keeps the order in which tables and indexes were created out of the result.
    appendRows(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name", out);
    appendRows(db, "PRAGMA application_id", out);
    appendRows(db, "PRAGMA user_version", out);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                       &st, nullptr);
    QStringList tables;
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& table : tables)
        appendRows(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table).toUtf8(),
                   out);
    sqlite3_close(db);
    return out;
}
