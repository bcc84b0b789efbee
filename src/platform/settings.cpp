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

QString get(const QString& file, const QString& section, const QString& key,
            const QString& defaultValue) {
    QSettings settings(path(file), QSettings::IniFormat);
    const QVariant value = settings.value(section + QLatin1Char('/') + key, defaultValue);
    // A value written by hand with commas and without quotes is read as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool put(const QString& file, const QString& section, const QString& key, const QString& value) {
    const QString full = path(file);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QSettings settings(full, QSettings::IniFormat);
    settings.setValue(section + QLatin1Char('/') + key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
} // namespace Settings
