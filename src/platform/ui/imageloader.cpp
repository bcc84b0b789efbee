#include "imageloader.h"

#include <QFileInfo>
#include <QImageReader>

#include <Magick++.h>

namespace {
// A photo larger than this is refused before it is decoded, whatever its
// header claims, so a file cannot make the program claim gigabytes.
constexpr qint64 largestPixelCount = 32 * 1024 * 1024;
constexpr int largestImageMegabytes = int(largestPixelCount * 4 / (1024 * 1024));

QImage loadWithGraphicsMagick(const QString& path) {
    static const bool initialised = [] {
        Magick::InitializeMagick(nullptr);
        return true;
    }();
    (void)initialised;
    try {
        const std::string name = QFile::encodeName(path).toStdString();
        Magick::Image image;
        image.ping(name);
        if (qint64(image.columns()) * qint64(image.rows()) > largestPixelCount)
            return {};
        image.read(name);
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
    QImageReader::setAllocationLimit(largestImageMegabytes);
    QImageReader reader(name);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (!image.isNull())
        return image;
    return loadWithGraphicsMagick(name);
}
