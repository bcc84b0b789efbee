/*
 * Moves the process into a temporary folder and points its settings and documents locations there.
 */
#include "tempfolder.h"

#include <QDir>

TempFolder::TempFolder() : previous_(QDir::currentPath()) {
    QDir().mkpath(dir_.path() + QStringLiteral("/config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/config")));
    // The desktop's documents folder, read from the settings location.
    QDir().mkpath(dir_.path() + QStringLiteral("/Documents"));
    QFile folders(dir_.path() + QStringLiteral("/config/user-dirs.dirs"));
    if (folders.open(QIODevice::WriteOnly))
        folders.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(dir_.path()) + "/Documents\"\n");
    QDir::setCurrent(dir_.path());
}

TempFolder::~TempFolder() {
    // The members are destroyed after this body, so the process has left the folder by the time
    // dir_ removes it.
    QDir::setCurrent(previous_);
}

QString TempFolder::path(const QString& name) const {
    return name.isEmpty() ? dir_.path() : dir_.path() + QLatin1Char('/') + name;
}
