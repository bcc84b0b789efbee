#pragma once

#include <QString>

// The item file the program opens at its next start, kept in the settings file as a full
// path.
QString rememberedFile();
void rememberFile(const QString& path);
