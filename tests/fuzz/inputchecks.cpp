#include "inputchecks.h"

#include "platform/ui/imageloader.h"
#include "storage/itemfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
QString writeBytes(const QTemporaryDir& dir, const QString& name, const std::uint8_t* data,
                   std::size_t size) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}
} // namespace

void checkItemFileBytes(const std::uint8_t* data, std::size_t size) {
    QTemporaryDir dir;
    ItemRecord record;
    ItemFile file(record);
    file.setName(writeBytes(dir, QStringLiteral("input.trv"), data, size));
    file.open();
    if (errorCode() != ErrorCode::None)
        return;
    // Whatever opened is read whole, in physical order and through a key.
    file.set();
    for (file.next(); errorCode() == ErrorCode::None; file.next())
        (void)record.image();
    KeyView view(file.file(), QStringLiteral("titlekeykey"));
    view.open();
    Row row;
    for (view.next(row); errorCode() == ErrorCode::None; view.next(row))
        record.fromRow(row);
    file.close();
}

void checkImageBytes(const std::uint8_t* data, std::size_t size) {
    QTemporaryDir dir;
    // The name's extension must not decide how the bytes are read.
    for (const char* name : {"photo.png", "photo.pcx", "photo.wmf"}) {
        const QImage image = loadImage(writeBytes(dir, QString::fromLatin1(name), data, size));
        if (!image.isNull() && qint64(image.width()) * image.height() > 32'000'000)
            std::abort();
    }
}
