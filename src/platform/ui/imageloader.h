#pragma once

#include <QImage>
#include <QString>

// Decodes a photo file: Qt's readers first, GraphicsMagick for the formats Qt
// cannot read (PCX, WMF). A missing or broken file gives a null image.
QImage loadImage(const QString& path);
