#pragma once

#include "platform/result.h"
#include "storage/fieldnames.h"

#include <QString>
#include <QStringList>

// Every field of every live item as a spreadsheet reads it: a header row, then one line an
// item, all values as the window shows them.

// The header: the default field names, or with captions the user's names, a name that
// another column already has followed by " (2)", " (3)"...
QStringList spreadsheetHeader(const FieldNames& names, bool captions);

// Writes the live items of itemFile into target, which is replaced whole only once it is
// written. A failure names the file it concerns; nothing is told here.
Result exportSpreadsheet(const QString& itemFile, const QString& target, const FieldNames& names,
                         bool captions);
