#pragma once

#include <QString>

struct sqlite3;

// Opens a connection to a database file with the given SQLite open flags. A file is outside
// input: its schema may run nothing of its own (trusted_schema off). Returns the storage
// engine's code; *db is set also on failure and must be closed. vfs names the file system,
// the default one when null.
int openConnection(const QString& path, int flags, sqlite3** db, const char* vfs = nullptr);
