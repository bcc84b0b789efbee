#include "damagedfile.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

void damageAKeyPage(const QString& name) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(name).constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st,
                       nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek((page - 1) * 4096);
    file.write(QByteArray(16, '\x7f'));
}
