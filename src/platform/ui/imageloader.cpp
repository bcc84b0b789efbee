#include "imageloader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLibrary>

#include <cstdlib>

namespace {
// A photo larger than this is refused before it is decoded, whatever its
// header claims, so a file cannot make the program claim gigabytes.
constexpr qint64 largestPixelCount = 32 * 1024 * 1024;
constexpr int largestImageMegabytes = int(largestPixelCount * 4 / (1024 * 1024));

using MagickToPng = bool (*)(const char*, long long, unsigned char**, std::size_t*);

// The decoder module beside the installed program, else the one of the build.
MagickToPng magickDecoder() {
    static const MagickToPng decoder = []() -> MagickToPng {
        for (const QString& path : {QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/" TROVELLA_MAGICK_FROM_PROGRAM),
                                    QStringLiteral(TROVELLA_MAGICK_BUILT)}) {
            QLibrary module(path);
            if (module.load())
                return reinterpret_cast<MagickToPng>(module.resolve("trovellaMagickToPng"));
        }
        return nullptr;
    }();
    return decoder;
}

QImage loadWithGraphicsMagick(const QString& path) {
    const MagickToPng decode = magickDecoder();
    unsigned char* png = nullptr;
    std::size_t size = 0;
    if (!decode || !decode(QFile::encodeName(path).constData(), largestPixelCount, &png, &size))
        return {};
    QImage image = QImage::fromData(png, int(size), "PNG");
    std::free(png);
    return image;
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
