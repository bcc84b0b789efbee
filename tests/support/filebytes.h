#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The whole of a file as it stands on disk; a missing or unreadable file reads as a text no
// file of a test holds, so it never equals one that is there.
inline QByteArray bytesOf(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
