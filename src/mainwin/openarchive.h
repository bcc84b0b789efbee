#pragma once

#include <QString>

// An archive of an inventory and its documents, as "Export with Documents" writes it, is
// opened as the new item file it is imported into.

bool isArchiveFileName(const QString& path);
// Offers to import the archive as a new item file under a name the user gives, never the
// file in use; the new file's path, empty when none was made (a failure is told).
QString importArchiveForOpening(const QString& archive, const QString& fileInUse);
