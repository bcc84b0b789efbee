#pragma once

#include <QString>

// Writes a copy of the keyed file source to target through the storage engine's backup, on
// a connection of its own that only reads: the file may be open, even in a transaction
// that has not written yet. The copy is made under a temporary name beside target, synced,
// renamed onto target, the folder synced. On failure target is as it was, nothing is left
// beside it, and the error state says why.
bool backUpKeyedFile(const QString& source, const QString& target);
