#pragma once

#include <QString>

// The item file the program opens at its next start, kept in the settings file as a full
// path.
QString rememberedFile(const QString& settingsFile);
void rememberFile(const QString& settingsFile, const QString& path);
