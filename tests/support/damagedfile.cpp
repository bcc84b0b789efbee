/*
 * Puts an item file on disk into a broken or half-finished state for a test to open. Two of the
 * helpers ask SQLite for a root page, close the connection and overwrite the start of that page
 * with plain file writes. Another copies the database and its journal in the middle of a
 * transaction, and the last drops the keys through the item file's own code. The file must already
 * exist as an item file.
 */
#include "damagedfile.h"
#include "succeeded.h"

#include "storage/itemfile.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// Spoils the first page of the first table or index of the given type.
void damageARootPage(const QString& name, const char* type) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(name).constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = ?1 ORDER BY rowid", -1,
                       &st, nullptr);
    sqlite3_bind_text(st, 1, type, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    // The connection is closed before the raw write, so SQLite holds no lock or cached page of the
    // file meanwhile.
    sqlite3_close(db);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite counts pages from 1, so with pages of 4096 bytes page 3 starts at 2 * 4096 = 8192. A
    // b-tree page begins with its header, which is what the 16 bytes replace.
    file.seek((page - 1) * 4096);
    file.write(QByteArray(16, '\x7f'));
}
} // namespace

void damageAKeyPage(const QString& name) {
    damageARootPage(name, "index");
}

void damageTheItemTable(const QString& name) {
    damageARootPage(name, "table");
}

void leaveAnInterruptedChange(const QString& name) {
    const QString journal = name + QStringLiteral("-journal");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(name).constData(), &db);
    // A cache too small for the change spills it to the file before the commit.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 2; BEGIN; UPDATE item SET title = 'gone', "
                           "contents = upper(contents), songs = zeroblob(2000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // QFile::copy and QFile::rename refuse to replace an existing file, so copies left by an
    // earlier run have to go first.
    QFile::remove(name + QStringLiteral(".crashed"));
    QFile::remove(journal + QStringLiteral(".crashed"));
    ASSERT_TRUE(QFile::copy(name, name + QStringLiteral(".crashed")));
    ASSERT_TRUE(QFile::copy(journal, journal + QStringLiteral(".crashed")));
    // The rollback finishes the live transaction only after both copies are taken; the restored
    // original is then thrown away to free its name for the half-changed copy.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::remove(name);
    ASSERT_TRUE(QFile::rename(name + QStringLiteral(".crashed"), name));
    ASSERT_TRUE(QFile::rename(journal + QStringLiteral(".crashed"), journal));
}

void leaveKeysToRebuild(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_TRUE(succeeded(file.dropKeys()));
    file.close();
}
