#pragma once

#include "platform/result.h"

#include <QString>

// One zip of an inventory and its documents: inventory.csv exactly as the CSV export writes
// it, manifest.json saying which item (by the created stamps its CSV row carries) has which
// documents, of what kind, date, note and name, which is its main photo, and its number,
// and each document once, as documents/<its SHA-256>. Both tell what went wrong, naming the file
// or the entry. The CSV steps tell their own failures through the
// modal seam as the CSV export and import do.

// A failure of either tells its text and the archive or item file it concerns; its code is
// InvalidDataFile only for an archive or a document that does not hold what it names, else
// FileSystemError.

// Writes the archive beside its name and renames it into place once whole; every document
// is checked against its hash as it is read.
Result exportArchive(const QString& itemFile, const QString& archive);
// Builds a new item file from an archive beside its name, with the documents in its
// folder, and renames it into place once whole. An entry that is not one of an inventory
// archive, is compressed, or does not hold what its name or check sum says refuses the
// archive; no name from the archive is ever used as a path.
Result importArchive(const QString& archive, const QString& newItemFile);
