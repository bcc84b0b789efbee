#pragma once

#include "storage/backupgenerations.h"

#include <QSet>
#include <QString>

// The backups the main window takes of the item file in use, both only once its pages
// have passed their check. A failed one is told once for each folder in told, the window's
// own, and the user works on. Each copy is one of the load's, the window's load of the file;
// one a month is kept for the months given.

// Before its load removes old versions: false when no copy could be made, and the old
// versions must then be kept.
bool backUpBeforePurge(const QString& name, BackupLoad& load, int months, QSet<QString>& told);
// Once a day otherwise.
void backUpDaily(const QString& name, BackupLoad& load, int months, QSet<QString>& told);
