/*
 * Reads and writes single values in INI files, and moves a file from the configuration folder into
 * the program's own. Each get, put and remove asks path() for the file and opens it anew, so a
 * finished move takes effect at the next call. The move deletes the old file last, once the copy
 * has read back the same. put and remove judge success by comparing the file's bytes before and
 * after.
 */
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace Settings {
namespace {
QString configurationFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString earlierPath(const QString& file) {
    return configurationFolder() + QLatin1Char('/') + file;
}

QString ownPath(const QString& file) {
    return configurationFolder() + QStringLiteral("/TrovellaManager/") + file;
}

// The flag tells an empty file from one that failed to open or broke off while being read.
QByteArray bytesOf(const QString& path, bool& read) {
    QFile in(path);
    read = in.open(QIODevice::ReadOnly);
    QByteArray bytes = read ? in.readAll() : QByteArray();
    read = read && in.error() == QFileDevice::NoError;
    return bytes;
}
} // namespace

QString path(const QString& file) {
    if (file.contains(QLatin1Char('/')))
        return file;
    const QString own = ownPath(file);
    // The old place counts only while the own folder has no such file; a file found in neither is
    // created in the own folder.
    if (!QFileInfo::exists(own) && QFileInfo::exists(earlierPath(file)))
        return earlierPath(file);
    return own;
}

QString moveFromEarlierPlace(const QString& file) {
    const QString from = earlierPath(file);
    const QString to = ownPath(file);
    if (file.contains(QLatin1Char('/')) || QFileInfo::exists(to) || !QFileInfo::exists(from))
        return {};
    bool read = false;
    const QByteArray bytes = bytesOf(from, read);
    if (!read)
        return QStringLiteral("The settings file %1 could not be read, so it stays where it is "
                              "and is used from there.")
            .arg(from);
    // Written beside and renamed: the new file is there whole or not at all.
    QSaveFile out(to);
    // The order matters: the folder must exist before the file can be opened in it, and commit,
    // which puts the new file in place, runs only after every byte was accepted.
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !out.open(QIODevice::WriteOnly) ||
        out.write(bytes) != bytes.size() || !out.commit())
        return QStringLiteral("The settings file could not be moved to %1 (%2), so %3 stays "
                              "where it is and is used from there.")
            .arg(to, out.errorString(), from);
    bool readBack = false;
    // The call on the left sets readBack before the right side tests it. The flag matters for an
    // empty file, where a failed read would give equal bytes. A bad copy is removed because path()
    // would prefer it to the old file.
    if (bytesOf(to, readBack) != bytes || !readBack) {
        QFile::remove(to);
        return QStringLiteral("The settings file could not be moved to %1: it did not read back "
                              "as written, so %2 stays where it is and is used from there.")
            .arg(to, from);
    }
    if (!QFile::remove(from))
        return QStringLiteral("The settings file %1 was copied to %2 but could not be removed; "
                              "%2 is the one used from now on.")
            .arg(from, to);
    return {};
}

namespace {
// A value written by hand with commas and without quotes is read as a list.
QString asText(const QVariant& value) {
    // A line such as names=a,b comes back as the list "a", "b" and is joined to "a,b" again.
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
    bool read = false;
    // Taken before the change, since the comparison at the end needs the old content; a file that
    // does not exist yet gives empty bytes.
    const QByteArray before = bytesOf(full, read);
    settings.setValue(name, value);
    // Writes now rather than when settings is destroyed, so that the status and the bytes read
    // next show the outcome.
    settings.sync();
    // A write cut short by a full disk can leave the file as it was with no error told: a new
    // value that changed nothing on the disk was not written.
    return settings.status() == QSettings::NoError && bytesOf(full, read) != before;
}

bool remove(const QString& file, const QString& section, const QString& key) {
    const QString full = path(file);
    const QString name = section + QLatin1Char('/') + key;
    QSettings settings(full, QSettings::IniFormat);
    // A missing key is already the wanted result. Going on would leave the bytes unchanged, which
    // the last line reports as a failure.
    if (!settings.contains(name))
        return true;
    bool read = false;
    const QByteArray before = bytesOf(full, read);
    settings.remove(name);
    settings.sync();
    return settings.status() == QSettings::NoError && bytesOf(full, read) != before;
}
} // namespace Settings
