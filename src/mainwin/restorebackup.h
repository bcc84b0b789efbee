#pragma once

#include <QString>

// Backups of the item file brought back as a new item file: the file in use is never
// written. Each returns the path of the new file to open, empty when none was made.

// "Restore from Backup...": the copies with when they were taken, their items and total
// value; the chosen one is restored under a name the user gives.
QString restoreFromBackup(const QString& itemFile);
// Restores the copy under a name the user gives, the item file's name suggested; a
// failure is told.
QString restoreUnderNewName(const QString& copy, const QString& itemFile);
