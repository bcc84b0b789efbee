/*
 * Turns a stored photo name into a path; empty and absolute names stay unchanged.
 */
#include "inventory.h"

#include <QDir>
#include <QFileInfo>

QString Inventory::photoFileOf(const QString& stored) const {
    if (stored.isEmpty() || QFileInfo(stored).isAbsolute() || path.isEmpty())
        return stored;
    return QFileInfo(path).absoluteDir().filePath(stored);
}
