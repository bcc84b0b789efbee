#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Decodes a photo file: Qt's readers for BMP, GIF, ICO, JPEG and PNG, GraphicsMagick
// for PCX and WMF. Given a largest size, the photo comes scaled down to fit it (a JPEG
// is decoded at that size, so even a huge one takes little memory). Anything else, a
// missing or broken file, or one that is not a regular file gives a null image.
QImage loadImage(const QString& path, QSize largest = {});
