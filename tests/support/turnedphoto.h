#pragma once

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

// A JPEG as a phone writes it held upright: stored on its side, its EXIF orientation tag
// saying how to turn it (6: a quarter clockwise, 8: a quarter anticlockwise). The stored
// picture is 40 by 20, red on its left half, blue on the rest. False when it was not written.
inline bool writeTurnedPhoto(const QString& path, int orientation) {
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width() / 2; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!stored.save(&buffer, "JPEG", 95))
        return false;
    // APP1 "Exif", a big-endian TIFF header and one IFD holding the orientation alone.
    const QByteArray exif =
        QByteArray::fromHex("ffe10022"
                            "457869660000"     // "Exif"
                            "4d4d002a00000008" // TIFF header
                            "0001"             // one entry
                            "0112000300000001" // orientation, one short
                            "00" +
                            QByteArray::number(orientation, 16).rightJustified(2, '0') +
                            "0000"
                            "00000000"); // no next IFD
    jpeg.insert(2, exif);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size();
}
