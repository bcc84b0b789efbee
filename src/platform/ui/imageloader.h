#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QFile;

// Decodes a photo file: Qt's readers for BMP, GIF, ICO, JPEG and PNG, GraphicsMagick
// for PCX and WMF. Given a largest size, the photo comes scaled down to fit it (a JPEG
// is decoded at that size, so even a huge one takes little memory). Anything else, a
// missing or broken file, or one that is not a regular file gives a null image. A photo
// comes turned as its camera says it was held.
QImage loadImage(const QString& path, QSize largest = {});
// The photo's shape as loadImage turns it: its size read from its header where the format
// tells it, else that of a small decoding; invalid where loadImage gives a null image.
QSize imageSize(const QString& path);
// Opens a regular file for reading without waiting on it; false for anything else (a
// pipe, a device, a folder) or a file that cannot be opened. Every photo and document
// read to be shown or printed is opened here.
bool openRegularFile(QFile& file, const QString& path);
