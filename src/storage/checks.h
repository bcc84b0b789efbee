#pragma once

#include "itemfile.h"

#include <QString>

// Opens an item file for a report: creates it when missing (overrideCreate = 1),
// recovers a stale lock once, offers to rebuild damaged keys, and ends the
// program through the warnings when the file cannot be used: how the open ended.
Result checkOpen(ItemFile& file, int overrideCreate = 1, int overrideOpenMode = -1);

// Returns 0 after a successful operation; otherwise shows "Error: " and the error
// text and returns the error code.
long tellError(const Result& outcome);
// Shows caption and the error text when the operation failed.
void tellError(const Result& outcome, const QString& caption);

// The standard warnings, numbered as the messages' texts are known.
enum class StandardWarning : long {
    InvalidFile = 1,
    InvalidKey = 2,
    KeyRebuildError = 3,
    FileCreationError = 4,
    CreatedFileOpenError = 5,
    FileAccessError = 30,
    RecordRetrievalError = 35,
    ViewOpenError = 36,
};

// Shows the warning about name, telling the failure; the fatal ones end the program.
long standardWarning(StandardWarning id, const Result& failure, const QString& name = {});
