/*
 * Writes item files with an earlier schema and reads back what a file holds. The older files come
 * from today's declaration with the later schema steps removed, so that declaration decides what
 * each version contains. The version and the schema names are read over a plain read-only SQLite
 * connection, while the titles come through an item file the caller has opened.
 */
#include "olditemfile.h"
#include "succeeded.h"

#include "platform/errorstate.h"
#include "storage/itemfile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

void writeVersion1ItemFile(const QString& name, const QStringList& titles) {
    writeItemFileOfVersion(name, titles, 1);
}

void writeItemFileOfVersion(const QString& name, const QStringList& titles, int version) {
    FileDeclaration older = itemFileDeclaration();
    // For version 2, steps numbered 3 and above go and the rest stay.
    std::erase_if(older.steps, [version](const SchemaStep& s) { return s.version > version; });
    KeyedFile file(older);
    file.setName(name);
    EXPECT_TRUE(succeeded(file.create()));
    EXPECT_TRUE(succeeded(file.open()));
    ItemRecord r;
    // The header record is added before any item, so it comes first in the file.
    clearToHeader(r);
    EXPECT_TRUE(succeeded(file.add(r.toRow())));
    for (int i = 0; i < titles.size(); ++i) {
        r.clear();
        r.title = titles[i];
        r.createdDate = 80000 + i;
        buildKeys(r);
        ASSERT_TRUE(succeeded(file.add(r.toRow())));
    }
    file.close();
}

namespace {
// The connection lives only as long as the call of f, which must finalize its own statements and
// keep no pointer into them.
template <typename F> void withDatabase(const QString& name, F f) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(name.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    f(db);
    sqlite3_close_v2(db);
}
} // namespace

int storedVersionOf(const QString& name) {
    // This value remains when SQLite returns no row, as for a file that is not a database.
    int version = -1;
    withDatabase(name, [&](sqlite3* db) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW)
            version = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    });
    return version;
}

QStringList schemaNamesOf(const QString& name) {
    QStringList names;
    withDatabase(name, [&](sqlite3* db) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master ORDER BY name", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    });
    return names;
}

QStringList titlesOf(ItemFile& file) {
    QStringList titles;
    // set() starts the reading and each next() loads a record into file.record. Only the blank
    // title keeps the header out, so an item with a blank title is left out too.
    Result read = file.set();
    while (read && (read = file.next()))
        if (!file.record.title.isBlank())
            titles << file.record.title.trimmed();
    return titles;
}
