#pragma once

#include <QString>

// What the main window tells after it upgraded an older item file it opened: the file now
// keeps more, and older versions of the program can no longer open it.
void tellUpgraded(const QString& path, int fromVersion);
