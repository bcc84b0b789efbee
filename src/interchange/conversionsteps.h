#pragma once

#include "platform/replacefile.h"
#include "storage/itemrecord.h"

#include <QString>

// What the export and the import share.

// Asks for the source with the file-open dialog and sets SOURCENAME; false when the
// user cancelled.
bool chooseSource(const QString& title, const QString& filter);

// The source up to and including the first "." of its file name, then extension; the
// source, a "." and extension when its file name has no ".".
QString conversionTargetName(const QString& source, const QString& extension);

// False when target must not be written: it is the source, the item file the main window
// has open or one a running program has open (each with a message, the error state set), or
// it exists and the user will not replace it. Otherwise lock holds target's lock.
bool targetMayBeWritten(const QString& target, const QString& source, ReplacementLock& lock);

// ASSIGNRECORD of both conversions, on the fields as an item file stores them, without
// building the record: every field but GIVENTO, DATEGIVEN and LISTBYSTARS, left blank.
void assignStored(std::vector<KeyedFile::StoredField>& fields);
