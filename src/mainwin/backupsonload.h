#pragma once

#include <QString>

// The backups the main window takes of the item file in use, both only once its pages
// have passed their check. A failed one is told once a run, and the user works on.

// Before its load removes old versions: false when no copy could be made, and the old
// versions must then be kept.
bool backUpBeforePurge(const QString& name);
// Once a day otherwise.
void backUpDaily(const QString& name);
