/*
 * Reads and writes one settings entry, the item file's path, under a section and key both
 * functions share.
 */
#include "rememberedfile.h"

#include "platform/settings.h"
#include "storage/fieldnames.h"

namespace {
const QString section = QStringLiteral("CurrentFile");
const QString key = QStringLiteral("ZephiraFile");
} // namespace

QString rememberedFile() {
    return Settings::get(settingsFile, section, key);
}

void rememberFile(const QString& path) {
    Settings::put(settingsFile, section, key, path);
}
