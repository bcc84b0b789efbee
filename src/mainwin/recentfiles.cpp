/*
 * Keeps the recently opened files as numbered keys in one section of the settings file, File1
 * being the newest. Reading and adding go through the same merge, which puts one file in front,
 * drops repeats and stops at the limit. The remembered file has a setting of its own and is merged
 * in only when reading.
 */
#include "recentfiles.h"

#include "rememberedfile.h"

#include "platform/settings.h"

#include <QDir>

namespace {
const QString section = QStringLiteral("RecentFiles");

QString keyOf(int n) {
    return QStringLiteral("File%1").arg(n);
}

QStringList storedFiles(const QString& settingsFile) {
    QStringList files;
    // An empty number is skipped, and the files after it move up.
    for (int n = 1; n <= recentFilesKept; ++n)
        if (const QString file = Settings::get(settingsFile, section, keyOf(n)); !file.isEmpty())
            files << file;
    return files;
}

QStringList firstEight(const QString& first, const QStringList& others) {
    QStringList files;
    if (!first.isEmpty())
        files << first;
    // With B first and A, B, C stored, the result is B, A, C. Paths are compared as plain text.
    for (const QString& file : others)
        if (files.size() < recentFilesKept && !files.contains(file))
            files << file;
    return files;
}
} // namespace

QStringList recentFiles(const QString& settingsFile) {
    return firstEight(rememberedFile(settingsFile).trimmed(), storedFiles(settingsFile));
}

void addRecentFile(const QString& settingsFile, const QString& path) {
    const QStringList files = firstEight(path, storedFiles(settingsFile));
    // Goes through all the numbers, so that a shorter list leaves no old entry behind.
    for (int n = 1; n <= recentFilesKept; ++n) {
        if (n <= files.size())
            Settings::put(settingsFile, section, keyOf(n), files.at(n - 1));
        else
            Settings::remove(settingsFile, section, keyOf(n));
    }
}

QString recentFileMenuText(int n, const QString& path) {
    // The path goes in last, so a "%1" within it is not taken for a place to fill.
    return QStringLiteral("&%1 %2").arg(n).arg(
        QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
}
