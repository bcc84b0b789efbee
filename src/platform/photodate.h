#pragma once

#include <QDateTime>
#include <QString>

// When a picture was taken: the camera's DateTimeOriginal (else its DateTime) from the EXIF
// block of a JPEG's or TIFF's header, read from the header alone, never the whole file; else
// the file's last modification. Local time, as cameras keep it. Invalid for a file that is
// not there.
QDateTime photoTakenAt(const QString& path);

// The EXIF date of the header bytes given, invalid when they hold none.
QDateTime exifDateOf(const QByteArray& header);
