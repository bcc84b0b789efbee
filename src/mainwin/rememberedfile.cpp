#include "rememberedfile.h"

#include "platform/modal.h"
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

void rememberFileGiven(const QString& settingsFile, const QString& path) {
    if (Settings::put(settingsFile, section, key, path))
        return;
    Modal::message(QStringLiteral("The settings file %1 could not be written, so %2 is not "
                                  "opened: the file used last opens instead. File > Open opens "
                                  "%2.")
                       .arg(Settings::path(settingsFile), path),
                   QStringLiteral("Can't Remember File"), Modal::Icon::Exclamation);
}
