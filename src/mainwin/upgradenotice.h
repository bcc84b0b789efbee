#pragma once

#include <QString>

// What the main window tells after it upgraded an older item file it opened: the file now
// keeps more, older versions of the program can no longer open it, and the note of the copy
// kept of it as it was.
void tellUpgraded(const QString& path, int fromVersion, const QString& note);
