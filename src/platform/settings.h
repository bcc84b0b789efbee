#pragma once

#include <QString>

// INI settings files by section and key. A file name without a folder lives in
// the user's configuration folder.
namespace Settings {
QString path(const QString& file);
QString get(const QString& file, const QString& section, const QString& key,
            const QString& defaultValue = {});
// Returns false when the file could not be written.
bool put(const QString& file, const QString& section, const QString& key, const QString& value);
} // namespace Settings
