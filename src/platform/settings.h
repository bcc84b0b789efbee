#pragma once

#include <QString>

// INI settings files by section and key. A file name without a folder lives in the
// program's own folder of the user's configuration folder, "TrovellaManager".
namespace Settings {
QString path(const QString& file);
// Moves a file named without a folder from where earlier versions kept it, the configuration
// folder itself, into the program's own folder, when only the old one exists. The old one
// goes once the new one is whole; until then, and when the move fails, it is the one read
// and written. Empty when moved or nothing was to move, else why the move failed.
QString moveFromEarlierPlace(const QString& file);
QString get(const QString& file, const QString& section, const QString& key,
            const QString& defaultValue = {});
// Returns false when the file could not be written.
bool put(const QString& file, const QString& section, const QString& key, const QString& value);
// Takes the key out of the file; false when the file could not be written.
bool remove(const QString& file, const QString& section, const QString& key);
} // namespace Settings
