/*
 * Stores one path under a fixed section and key of the settings file and reads it back as stored.
 */
#include "rememberedfile.h"

#include "platform/settings.h"

namespace {
const QString section = QStringLiteral("CurrentFile");
const QString key = QStringLiteral("ZephiraFile");
} // namespace

QString rememberedFile(const QString& settingsFile) {
    return Settings::get(settingsFile, section, key);
}

void rememberFile(const QString& settingsFile, const QString& path) {
    Settings::put(settingsFile, section, key, path);
}
