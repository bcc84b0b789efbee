#pragma once

#include "itemcsvfile.h"
#include "platform/replacefile.h"
#include "storage/itemfile.h"

#include <QString>
#include <optional>

// What the export and the import share.

// The files of one conversion, each with its own record buffer: the item file is the
// source of an export and the target of an import.
struct ConversionFiles {
    ItemRecord itemRecord;
    ItemFile items{itemRecord};
    ItemRecord csvRecord;
    ItemCsvFile csv{csvRecord};
};

// Asks for the source with the file-open dialog; none when the user cancelled.
std::optional<QString> chooseSource(const QString& title, const QString& filter);

// The source up to and including the first "." of its file name, then extension; the
// source, a "." and extension when its file name has no ".".
QString conversionTargetName(const QString& source, const QString& extension);

// False when target must not be written: it is the source, fileInUse (the item file the main
// window has open) or one a running program has open (each with a message, the error state
// set), or it exists and the user will not replace it. Otherwise lock holds target's lock.
bool targetMayBeWritten(const QString& target, const QString& source, const QString& fileInUse,
                        ReplacementLock& lock);

// The record assignment of both conversions, on the fields as an item file stores them, without
// building the record: every field but givenTo, dateGiven and listByStars, left blank.
void assignStored(std::vector<KeyedFile::StoredField>& fields);
