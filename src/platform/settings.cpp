#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Settings {
QString path(const QString& file) {
    if (file.contains(QLatin1Char('/')))
        return file;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + file;
}

namespace {
// A value written by hand with commas and without quotes is read as a list.
QString asText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}
} // namespace

QString get(const QString& file, const QString& section, const QString& key,
            const QString& defaultValue) {
    QSettings settings(path(file), QSettings::IniFormat);
    return asText(settings.value(section + QLatin1Char('/') + key, defaultValue));
}

bool put(const QString& file, const QString& section, const QString& key, const QString& value) {
    const QString full = path(file);
    const QString name = section + QLatin1Char('/') + key;
    QSettings settings(full, QSettings::IniFormat);
    // A value the file holds already is not written again: nothing on the disk changes.
    if (settings.contains(name) && asText(settings.value(name)) == value)
        return true;
    QDir().mkpath(QFileInfo(full).absolutePath());
    settings.setValue(name, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
} // namespace Settings
