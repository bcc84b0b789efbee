#pragma once

#include <QString>
#include <QStringList>

// The item files opened last, kept in the settings file for File > Open Recent: the
// remembered file first, then the others from the newest, at most eight.
inline constexpr int recentFilesKept = 8;
QStringList recentFiles(const QString& settingsFile);
// The file just opened goes first; the oldest beyond eight goes.
void addRecentFile(const QString& settingsFile, const QString& path);
// The text of the menu item of the nth file (from 1): "&1 /home/a/Items.trv", an "&" of
// the path shown as written.
QString recentFileMenuText(int n, const QString& path);
