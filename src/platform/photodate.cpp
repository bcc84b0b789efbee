/*
 * Finds the date a picture was taken by walking from the JPEG segments to the EXIF block, and from
 * there through the directories (IFDs) of the TIFF structure inside it. A TIFF file enters at that
 * last stage directly. Each step that finds nothing usable gives an invalid date, and
 * photoTakenAt() then falls back to the file's modification time.
 */
#include "photodate.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {
// A JPEG's EXIF block is one segment of at most 64 KB near its start.
constexpr qint64 headerBytes = 128 * 1024;

// The values of a TIFF structure: the byte order of its header, reads bounded by its size.
class Tiff {
public:
    explicit Tiff(QByteArrayView bytes) : bytes_(bytes) {
        bigEndian_ = bytes.size() >= 2 && bytes[0] == 'M';
    }
    bool valid() const {
        return bytes_.size() >= 8 &&
               (bytes_.startsWith("II*\0") || bytes_.startsWith(QByteArrayView("MM\0*", 4)));
    }
    std::optional<quint32> number(qsizetype at, int size) const {
        if (at < 0 || at + size > bytes_.size())
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < size; ++i) {
            // Takes the most significant byte first in either order. For the little-endian bytes
            // 2A 00 it reads index 1, then index 0, giving 0x002A.
            const quint32 byte = uchar(bytes_[at + (bigEndian_ ? i : size - 1 - i)]);
            value = value << 8 | byte;
        }
        return value;
    }
    // The value offset field of a tag of an IFD, or nothing.
    std::optional<qsizetype> entry(qsizetype ifd, quint16 tag) const {
        const auto count = number(ifd, 2);
        if (!count)
            return std::nullopt;
        for (quint32 i = 0; i < *count; ++i) {
            // An IFD is a two-byte count followed by entries of 12 bytes: for one at 8 they start
            // at 10, 22, 34. A count too large for the data ends at the first tag that can't be
            // read.
            const qsizetype at = ifd + 2 + qsizetype(i) * 12;
            const auto t = number(at, 2);
            if (!t)
                return std::nullopt;
            if (*t == tag)
                return at;
        }
        return std::nullopt;
    }
    // The ASCII value "YYYY:MM:DD HH:MM:SS" of a tag.
    QDateTime date(qsizetype ifd, quint16 tag) const {
        const auto at = entry(ifd, tag);
        if (!at)
            return {};
        // An entry holds tag (2 bytes), type (2), count (4) and value (4). A date is longer than
        // four bytes, so its value field is an offset from the start of the TIFF structure.
        const auto length = number(*at + 4, 4);
        const auto offset = number(*at + 8, 4);
        if (!length || !offset || *length < 19 || qsizetype(*offset) + 19 > bytes_.size())
            return {};
        const QString text = QString::fromLatin1(bytes_.sliced(qsizetype(*offset), 19));
        return QDateTime::fromString(text, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    }
    std::optional<qsizetype> firstIfd() const {
        const auto at = number(4, 4);
        return at ? std::optional<qsizetype>(qsizetype(*at)) : std::nullopt;
    }

private:
    QByteArrayView bytes_;
    bool bigEndian_ = false;
};

QDateTime dateOfTiff(QByteArrayView bytes) {
    const Tiff tiff(bytes);
    if (!tiff.valid())
        return {};
    const auto ifd0 = tiff.firstIfd();
    if (!ifd0)
        return {};
    constexpr quint16 exifIfdPointer = 0x8769, dateTimeOriginal = 0x9003, dateTime = 0x0132;
    // The pointer's own value field, 8 bytes into its entry, is the offset of the EXIF IFD. A
    // missing or unreadable original date falls through to DateTime in the first IFD.
    if (const auto pointer = tiff.entry(*ifd0, exifIfdPointer))
        if (const auto exifIfd = tiff.number(*pointer + 8, 4))
            if (const QDateTime taken = tiff.date(qsizetype(*exifIfd), dateTimeOriginal);
                taken.isValid())
                return taken;
    return tiff.date(*ifd0, dateTime);
}

// The EXIF block among a JPEG's segments before its image data.
QDateTime dateOfJpeg(QByteArrayView bytes) {
    // Skips the two bytes of the start-of-image marker.
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && uchar(bytes[at]) == 0xff) {
        const uchar marker = uchar(bytes[at + 1]);
        if (marker == 0xda || marker == 0xd9) // the image data, or its end
            return {};
        const qsizetype length = uchar(bytes[at + 2]) << 8 | uchar(bytes[at + 3]);
        if (length < 2)
            return {};
        // The length counts its own two bytes but not the marker. With at 2 and length 16 the
        // content is the 14 bytes from 6, and the next segment starts at 20. The minimum covers a
        // segment cut off by the end of the header read.
        const QByteArrayView segment =
            bytes.sliced(at + 4, std::min(length - 2, bytes.size() - at - 4));
        if (marker == 0xe1 && segment.startsWith(QByteArrayView("Exif\0\0", 6)))
            return dateOfTiff(segment.sliced(6));
        // An APP1 segment without the Exif mark holds something else, so the search goes on behind
        // it.
        at += 2 + length;
    }
    return {};
}
} // namespace

QDateTime exifDateOf(const QByteArray& header) {
    if (header.startsWith("\xff\xd8"))
        return dateOfJpeg(header);
    return dateOfTiff(header);
}

QDateTime photoTakenAt(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        if (const QDateTime taken = exifDateOf(file.read(headerBytes)); taken.isValid())
            return taken;
    return info.lastModified();
}
