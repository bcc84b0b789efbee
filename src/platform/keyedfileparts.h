#pragma once

// What the keyed file's own sources share; nothing above platform/ includes it.

#include "keyedfile.h"
#include "sqlitequery.h"

#include <QString>
#include <cstdint>

struct sqlite3;

// The connection of an open keyed file, for the tables the item file's store (store/) keeps
// beside the file's own; the tests reach it to set up what they check.
struct DriverConnection {
    static sqlite3* of(const KeyedFile& file) { return file.handle(); }
    static Query* keptStatement(KeyedFile& file, const QString& sql) {
        return file.keptStatement(sql);
    }
};

// The guard of every operation on an open file: false, with 37 "File Not Open", when it is
// not open.
bool openOrTold(bool open);

// How a SQLite call on a file ended.
Result sqliteResult(int rc, sqlite3* db, const QString& fileName = {});
// Error state for a failed SQLite call on a file.
void setSqliteError(int rc, sqlite3* db, const QString& fileName = {});

bool folderExists(const QString& name);
QString lockPathFor(const QString& name);

// A key's columns as an ORDER BY or index lists them, and the condition that leaves out
// the records an optional key skips (empty when it skips none).
QString keyExpression(const KeyDeclaration& key, const FileDeclaration& decl);
QString keyCondition(const KeyDeclaration& key, const FileDeclaration& decl);
// The declared key of the name that has components, or null.
const KeyDeclaration* findKey(const FileDeclaration& decl, const QString& name);

// Calls f(field, column) for each field a select list of these fields reads, in its order;
// no fields means all of them.
template <typename F>
void forEachSelected(std::size_t fieldCount, const std::vector<int>& fields, F f) {
    const std::size_t count = fields.empty() ? fieldCount : fields.size();
    for (std::size_t k = 0; k < count; ++k)
        f(fields.empty() ? k : std::size_t(fields[k]), int(k) + 1);
}
