/*
 * Makes a fresh temporary folder the working directory and the place of XDG_CONFIG_HOME, and
 * leaves it in the destructor before dir_ deletes it.
 */
#include "tempfolder.h"

#include <QDir>

TempFolder::TempFolder() : previous_(QDir::currentPath()) {
    QDir().mkpath(dir_.path() + QStringLiteral("/config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/config")));
    QDir::setCurrent(dir_.path());
}

TempFolder::~TempFolder() {
    QDir::setCurrent(previous_);
}

QString TempFolder::path(const QString& name) const {
    return name.isEmpty() ? dir_.path() : dir_.path() + QLatin1Char('/') + name;
}
