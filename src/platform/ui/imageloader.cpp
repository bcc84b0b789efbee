#include "imageloader.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QLibrary>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {
// A photo decoded whole may have this many pixels; its header is believed no further,
// so a file cannot make the program claim gigabytes.
constexpr qint64 largestWholePixelCount = 32 * 1024 * 1024;
constexpr int largestImageMegabytes = int(largestWholePixelCount * 4 / (1024 * 1024));
// A JPEG is decoded at the size it is shown, so any camera's photo fits in memory;
// beyond the whole-decode limit it must also carry the bytes such a photo has (even a
// black one takes a byte per some 64 to 400 pixels), else it is a few bytes claiming a huge size.
constexpr qint64 largestScaledPixelCount = 256 * 1024 * 1024;
constexpr qint64 fewestPixelsPerByte = 1024;
// The other decoder reads from memory: files larger than this are no photo of ours.
constexpr qint64 largestMagickFileBytes = 128 * 1024 * 1024;

// Qt's readers the program uses; any other (SVG among them) is refused.
const QByteArray qtFormats[] = {"bmp", "gif", "ico", "jpeg", "png"};

using MagickToRgba = bool (*)(const unsigned char*, std::size_t, const char*, long long,
                              unsigned char**, int*, int*);

// The decoder module beside the installed program, else the one of the build.
MagickToRgba magickDecoder() {
    static const MagickToRgba decoder = []() -> MagickToRgba {
        for (const QString& path : {QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/" TROVELLA_MAGICK_FROM_PROGRAM),
                                    QStringLiteral(TROVELLA_MAGICK_BUILT)}) {
            QLibrary module(path);
            if (module.load())
                return reinterpret_cast<MagickToRgba>(module.resolve("trovellaMagickToRgba"));
        }
        return nullptr;
    }();
    return decoder;
}

// The other decoder's format of a file, told by its first bytes: PCX, or WMF with or
// without its placeable header.
const char* magickFormatOf(const QByteArray& head) {
    const auto byte = [&](int i) { return i < head.size() ? quint8(head[i]) : -1; };
    if (byte(0) == 0x0a && QByteArray("\0\2\3\4\5", 5).contains(char(byte(1))) && byte(2) == 1 &&
        QByteArray("\1\2\4\x8", 4).contains(char(byte(3))))
        return "PCX";
    if (head.startsWith("\xd7\xcd\xc6\x9a") || head.startsWith(QByteArray("\1\0\x9\0\0\3", 6)) ||
        head.startsWith(QByteArray("\2\0\x9\0\0\3", 6)))
        return "WMF";
    return nullptr;
}

QImage loadWithGraphicsMagick(QFile& file) {
    const MagickToRgba decode = magickDecoder();
    file.seek(0);
    const char* format = magickFormatOf(file.peek(8));
    if (!decode || !format || file.size() > largestMagickFileBytes)
        return {};
    const QByteArray bytes = file.readAll();
    unsigned char* rgba = nullptr;
    int width = 0;
    int height = 0;
    if (!decode(reinterpret_cast<const unsigned char*>(bytes.constData()),
                std::size_t(bytes.size()), format, largestWholePixelCount, &rgba, &width, &height))
        return {};
    return QImage(rgba, width, height, width * 4, QImage::Format_RGBA8888, std::free, rgba);
}

// Whether the camera's tag turns the photo by a quarter: its stored width is then its height.
bool turnedOnItsSide(const QImageReader& reader) {
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

// Asks the reader for the photo at no more than the largest size; a JPEG is then never
// held whole. False for a photo refused unread.
bool decodeAtMost(QImageReader& reader, QSize largest, qint64 fileBytes) {
    const QSize size = reader.size();
    // The reader scales the photo as stored, before it turns it.
    if (largest.isValid() && turnedOnItsSide(reader))
        largest.transpose();
    const qint64 pixels = qint64(size.width()) * size.height();
    // JPEG scales in its own decoding; Qt's other readers decode whole, then scale.
    const bool scalesWhileDecoding =
        reader.format() == "jpeg" && largest.isValid() && size.isValid() &&
        (size.width() > largest.width() || size.height() > largest.height());
    if (!scalesWhileDecoding)
        return pixels <= largestWholePixelCount;
    if (pixels > largestScaledPixelCount ||
        (pixels > largestWholePixelCount && fileBytes * fewestPixelsPerByte < pixels))
        return false;
    reader.setScaledSize(size.scaled(largest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return true;
}

bool isQtFormat(const QImageReader& reader) {
    return std::find(std::begin(qtFormats), std::end(qtFormats), reader.format()) !=
           std::end(qtFormats);
}
} // namespace

bool openRegularFile(QFile& file, const QString& path) {
    const QString name = path.trimmed();
    if (name.isEmpty())
        return false;
    // Opened without waiting (a pipe would wait for a writer), then looked at as opened.
    const int handle =
        ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat status {};
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) ||
        fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return false;
    }
    return true;
}

QSize imageSize(const QString& path) {
    QFile file;
    if (!openRegularFile(file, path))
        return {};
    QImageReader::setAllocationLimit(largestImageMegabytes);
    QImageReader reader(&file);
    if (isQtFormat(reader)) {
        const QSize size = reader.size();
        if (size.isValid())
            return turnedOnItsSide(reader) ? size.transposed() : size;
    }
    file.close();
    // A reader that does not tell its size unread: the photo decoded small gives its shape.
    const QImage small = loadImage(path, QSize(256, 256));
    return small.isNull() ? QSize() : small.size();
}

QImage loadImage(const QString& path, QSize largest) {
    QFile file;
    if (!openRegularFile(file, path))
        return {};
    QImageReader::setAllocationLimit(largestImageMegabytes);
    QImage image;
    {
        QImageReader reader(&file);
        reader.setAutoTransform(true);
        if (isQtFormat(reader)) {
            if (!decodeAtMost(reader, largest, file.size()))
                return {};
            image = reader.read();
        }
    }
    if (image.isNull())
        image = loadWithGraphicsMagick(file);
    if (!image.isNull() && largest.isValid() &&
        (image.width() > largest.width() || image.height() > largest.height()))
        image = image.scaled(largest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}
