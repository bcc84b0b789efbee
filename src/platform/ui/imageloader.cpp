#include "imageloader.h"

#include <QFileInfo>
#include <QImageReader>

#include <Magick++.h>

namespace {
QImage loadWithGraphicsMagick(const QString& path) {
    static const bool initialised = [] {
        Magick::InitializeMagick(nullptr);
        return true;
    }();
    (void)initialised;
    try {
        Magick::Image image;
        image.read(QFile::encodeName(path).toStdString());
        Magick::Blob blob;
        image.magick("PNG");
        image.write(&blob);
        return QImage::fromData(static_cast<const uchar*>(blob.data()), int(blob.length()), "PNG");
    } catch (const std::exception&) {
        return {};
    }
}
} // namespace

QImage loadImage(const QString& path) {
    const QString name = path.trimmed();
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return {};
    QImageReader reader(name);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (!image.isNull())
        return image;
    return loadWithGraphicsMagick(name);
}
