/*
 * Feeds arbitrary bytes to the item file reader and the image loader and reports how each coped.
 * The bytes go into a file in a temporary directory, since both take a path, and the results are
 * plain values that readWhole and withinBounds then judge.
 */
#include "inputchecks.h"
#include "succeeded.h"

#include "platform/ui/imageloader.h"
#include "storage/itemfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace {
// The path is returned even when the file could not be written. The directory must outlive its
// use, as QTemporaryDir removes it when destroyed.
QString writeBytes(const QTemporaryDir& dir, const QString& name, const std::uint8_t* data,
                   std::size_t size) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}
} // namespace

bool ItemFileReading::readWhole() const {
    // Both walks must have stopped for want of records and not on an error. The key may reach
    // fewer records than the physical walk, but never more.
    return refusal == 0 && physicalEnd == ErrorCode::RecordNotAvailable &&
           keyedEnd == ErrorCode::RecordNotAvailable && keyed <= records;
}

ItemFileReading readItemFileBytes(const std::uint8_t* data, std::size_t size) {
    QTemporaryDir dir;
    ItemRecord record;
    ItemFile file(record);
    file.setName(writeBytes(dir, QStringLiteral("input.trv"), data, size));
    const Result opened = file.open();
    ItemFileReading reading;
    reading.refusal = opened.code();
    if (reading.refusal != ErrorCode::None) {
        reading.message = errorTextFor(opened.code());
        return reading;
    }
    Result read = file.set();
    while (read && (read = file.next())) {
        (void)record.image();
        ++reading.records;
    }
    reading.physicalEnd = read.code();
    KeyView view(file.file(), QStringLiteral("titlekeykey"));
    Row row;
    // A view that does not open skips the loop, and its code becomes keyedEnd.
    Result walked = view.open();
    while (walked && (walked = view.next(row))) {
        record.fromRow(row);
        ++reading.keyed;
    }
    reading.keyedEnd = walked.code();
    file.close();
    return reading;
}

std::vector<ImageReading> readImageBytes(const std::uint8_t* data, std::size_t size) {
    QTemporaryDir dir;
    std::vector<ImageReading> readings;
    // The name's extension must not decide how the bytes are read.
    for (const char* name : {"photo.png", "photo.pcx", "photo.wmf"}) {
        const QString path = writeBytes(dir, QString::fromLatin1(name), data, size);
        const QImage image = loadImage(path);
        // An image that did not load gets an invalid size, which withinBounds accepts.
        readings.push_back({QString::fromLatin1(name), image.isNull() ? QSize() : image.size()});
    }
    return readings;
}

bool withinBounds(const std::vector<ImageReading>& readings) {
    // Widening comes before the product: 65536 by 65536 would overflow an int.
    return std::all_of(readings.begin(), readings.end(), [](const ImageReading& r) {
        return !r.size.isValid() || qint64(r.size.width()) * r.size.height() <= mostPixels;
    });
}
