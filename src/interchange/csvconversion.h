#pragma once

#include "platform/keyedfile.h"
#include "platform/result.h"

#include <QString>

// What one conversion reads and writes. Whole paths of any length: a path cut to a width
// would name another file.
struct CsvConversionOptions {
    QString source;
    QString target;
    // The export opens its source with it; the import's source is a text file.
    int sourceOpenMode = OpenMode::Standard;
    // The item file the main window has open, which is never replaced; empty when none.
    QString fileInUse = {};
};

// Writes an item file the user picks as a comma-delimited file beside it.
void convertToCsv(const QString& fileInUse);
// Builds a new item file from a comma-delimited file the user picks.
void convertFromCsv(const QString& fileInUse);

// The conversions without their dialogs; messages go through the modal seam as always.
// The main window's item file is never touched by them. A failure, already told, names the
// file it concerns; a target the user chose not to replace is no failure, and is not written.
Result exportToCsv(const CsvConversionOptions& options);
Result importFromCsv(const CsvConversionOptions& options);
