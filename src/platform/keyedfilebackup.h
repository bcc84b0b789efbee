#pragma once

#include <QString>

// Writes a copy of the keyed file source to target: its bytes, read on a connection of its
// own in a read transaction, so that no writer changes them meanwhile. The file may be
// open, even in a transaction that has not written yet. The copy is made under a temporary
// name beside target, checked whole, synced, renamed onto target, the folder synced. On
// failure target is as it was, nothing is left beside it, and the error state says why.
bool backUpKeyedFile(const QString& source, const QString& target);

// Whether the keyed file source holds the very bytes of the file other, read as
// backUpKeyedFile reads them. False too when either cannot be read. It touches no error
// state, so that it may run on a thread of its own.
bool holdsBytesOf(const QString& source, const QString& other);
