#pragma once

#include <QString>

// The item file the program opens at its next start, kept in the settings file as a full
// path.
QString rememberedFile(const QString& settingsFile);
void rememberFile(const QString& settingsFile, const QString& path);
// The file given on the command line, remembered so that the start-up opens it. When the
// settings file cannot be written the user is told that the file used last opens instead.
void rememberFileGiven(const QString& settingsFile, const QString& path);
