/*
 * Builds small JPEGs in memory: Qt encodes the picture, and an EXIF segment made by hand can be
 * spliced into it. The segment holds a TIFF header, a first directory, room for a second one and
 * two text slots of 20 bytes. Offsets count from the TIFF header and are computed before the
 * directories are written, so each part must keep exactly its computed size, even when a time is
 * left out.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// A small JPEG without an EXIF block, as a program that drops it saves one.
inline QByteArray plainJpeg() {
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    image.save(&plain, "JPEG");
    return plain.data();
}

// A small JPEG as a camera writes it: an EXIF block after its start, holding the times
// given ("2026:05:01 14:03:27"; an empty one left out), in either byte order.
inline QByteArray jpegWithExif(const QByteArray& dateTimeOriginal, const QByteArray& dateTime = {},
                               bool bigEndian = false) {
    QByteArray tiff;
    const auto put = [&](quint32 value, int size) {
        // Shifts the bytes out in the chosen order: 0x0132 in two bytes is 01 32 in big-endian
        // order and 32 01 otherwise.
        for (int i = 0; i < size; ++i)
            tiff.append(char(value >> (8 * (bigEndian ? size - 1 - i : i)) & 0xff));
    };
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        put(tag, 2);
        put(type, 2);
        put(count, 4);
        put(value, 4);
    };
    constexpr quint16 ascii = 2, longType = 4;
    tiff.append(bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4));
    put(8, 4);
    const int ifd0Entries = (dateTime.isEmpty() ? 0 : 1) + (dateTimeOriginal.isEmpty() ? 0 : 1);
    // With both times given there are 2 entries, so this is 2 + 24 + 4 = 30; the second directory
    // starts at 38, the original time at 56 and the other at 76.
    const quint32 ifd0Size = 2 + 12 * quint32(ifd0Entries) + 4;
    const quint32 exifIfd = 8 + ifd0Size;
    const quint32 exifIfdSize = 2 + 12 + 4;
    const quint32 originalAt = exifIfd + exifIfdSize;
    const quint32 dateTimeAt = originalAt + 20;
    put(quint32(ifd0Entries), 2);
    // TIFF wants the entries of a directory in ascending order of tag, so this one comes first.
    if (!dateTime.isEmpty())
        entry(0x0132, ascii, 20, dateTimeAt);
    if (!dateTimeOriginal.isEmpty())
        entry(0x8769, longType, 1, exifIfd);
    put(0, 4);
    if (!dateTimeOriginal.isEmpty()) {
        put(1, 2);
        entry(0x9003, ascii, 20, originalAt);
        put(0, 4);
    } else {
        tiff.append(QByteArray(int(exifIfdSize), '\0'));
    }
    // Padding or cutting to 19 characters plus the closing zero gives the count of 20 in the
    // entries.
    tiff.append(dateTimeOriginal.leftJustified(19, ' ', true) + '\0');
    tiff.append(dateTime.leftJustified(19, ' ', true) + '\0');

    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes but not the marker, and is big-endian whatever
    // order the TIFF part uses.
    const int length = int(exif.size()) + 2;
    QByteArray app1("\xff\xe1");
    app1.append(char(length >> 8)).append(char(length & 0xff)).append(exif);
    // The first two bytes of a JPEG are its start marker, so the segment goes right behind them.
    return plainJpeg().insert(2, app1);
}
