#pragma once

#include <QString>

struct sqlite3;

// Opens a connection to a database file with the given SQLite open flags. A file is outside
// input: its schema may run nothing of its own (trusted_schema off). Returns the storage
// engine's code; *db is set also on failure and must be closed.
int openConnection(const QString& path, int flags, sqlite3** db);
