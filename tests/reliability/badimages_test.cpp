/*
 * Feeds loadImage photo files that are empty, cut short, named for another format or claiming huge
 * sizes, and checks what comes back and how much memory it took. The helpers build each file's
 * bytes in memory, some with a real encoder and some by hand, and the table pairs them with the
 * outcome allowed. The test writes all files first, notes the peak memory, then loads each file
 * twice and looks at how far the peak has risen.
 */
#include "fixture.h"

#include "platform/ui/imageloader.h"

#include <Magick++.h>
#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <functional>

namespace {
const QSize photoSize(300, 200);

QByteArray encoded(const char* format) {
    QImage image(photoSize, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Qt writes no PCX; the other decoder does.
QByteArray encodedPcx() {
    // Magick++ has to be initialised before its other classes are used.
    Magick::InitializeMagick(nullptr);
    Magick::Image image(Magick::Geometry(photoSize.width(), photoSize.height()),
                        Magick::Color("green"));
    image.magick("PCX");
    Magick::Blob blob;
    image.write(&blob);
    // This constructor copies the bytes, which is needed because the blob ends with the function.
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

// A share of 0.5 keeps the first half, rounded down: 10 bytes of 21.
QByteArray cut(const QByteArray& bytes, double share) {
    return bytes.left(qsizetype(double(bytes.size()) * share));
}

// The checksum PNG asks for, one bit at a time. Empty input gives 0, the complement of the
// starting value.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        // Without the cast a byte such as 0x89 could be widened as a negative number and change
        // the upper bits too.
        crc ^= quint8(c);
        // Subtracting the lowest bit from 0 gives all ones or all zeros, so the constant is mixed
        // in only when that bit was set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The length counts the data alone, while the checksum covers type and data. An empty chunk is
// thus 12 bytes: length, type and checksum. The checksum has to be right, or a decoder could
// refuse the file for that and never come to the size it claims.
QByteArray pngChunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    return bigEndian32(quint32(data.size())) + body + bigEndian32(crc32(body));
}

// Headers that claim 60000 by 60000 pixels, followed by a few bytes of data.
constexpr quint16 huge = 60000;

QByteArray pngBomb() {
    // The lengths of such literals are given because they hold zero bytes, at which QByteArray
    // would otherwise stop.
    const QByteArray header =
        bigEndian32(huge) + bigEndian32(huge) + QByteArray("\x08\x06\0\0\0", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10)) +
           pngChunk("IEND", {});
}

// A true picture of 6000 by 6000 black pixels in a file of some 100 kB, deflated
// one row at a time.
QByteArray deflatedPngBomb() {
    constexpr int side = 6000;
    // Each row is one filter byte and three bytes a pixel, 18001 in all, so the whole picture
    // inflates to 108006000 bytes. Kept at four bytes a pixel it would take 144 MB, more than the
    // growth the test allows.
    const QByteArray row(1 + 3 * side, '\0');
    QByteArray deflated;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    char out[65536];
    // One round more than there are rows: the last has no input and only finishes the stream.
    for (int y = 0; y <= side; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = y < side ? uInt(row.size()) : 0;
        const int flush = y < side ? Z_NO_FLUSH : Z_FINISH;
        // A full output buffer means that deflate may have more to give, so it is called again
        // until some room is left.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            deflated.append(out, qsizetype(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    const QByteArray header =
        bigEndian32(side) + bigEndian32(side) + QByteArray("\x08\x02\0\0\0", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", deflated) + pngChunk("IEND", {});
}

// The size is written twice, for the whole screen and for the one frame in it. The claimed side
// fits the 16 bits that GIF and PCX have for it.
QByteArray gifBomb() {
    const QByteArray size = littleEndian16(huge) + littleEndian16(huge);
    return QByteArray("GIF89a") + size + QByteArray("\0\0\0", 3) + QByteArray("\x2c\0\0\0\0", 5) +
           size + QByteArray("\0\x02\x02\x44\x01\0\x3b", 7);
}

QByteArray bmpBomb() {
    // These fields and the padding add up to the 40 bytes given first. With the 14 bytes before
    // them that makes 54, where the 64 bytes of pixel data start.
    QByteArray info = littleEndian32(40) + littleEndian32(huge) + littleEndian32(huge) +
                      littleEndian16(1) + littleEndian16(24) + QByteArray(24, '\0');
    return QByteArray("BM") + littleEndian32(54 + 64) + littleEndian32(0) + littleEndian32(54) +
           info + QByteArray(64, '\x7f');
}

QByteArray pcxBomb() {
    QByteArray header(128, '\0');
    header[0] = 0x0a;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    // PCX stores the last column and row, not the size, so 59999 stands for 60000. Each
    // replacement is as long as what it replaces, which keeps the header at 128 bytes.
    header.replace(8, 4, littleEndian16(huge - 1) + littleEndian16(huge - 1));
    header[65] = 3;
    header.replace(66, 2, littleEndian16(huge));
    header.replace(68, 2, littleEndian16(1));
    return header + QByteArray(64, '\x42');
}

// What loading may give: the no-image picture, the photo at its own size, or either
// (a truncated file may decode to its first rows).
enum Outcome { NoImage, Photo, PhotoOrNoImage };

struct BadPhoto {
    const char* name;
    std::function<QByteArray()> bytes;
    Outcome outcome;
};

// A name that does not fit its contents must make no difference, so those rows expect the photo.
// The 20 bytes of the cut PNG header end after the width, before the height.
const BadPhoto badPhotos[] = {
    {"empty.jpg", [] { return QByteArray(); }, NoImage},
    {"empty.pcx", [] { return QByteArray(); }, NoImage},
    {"truncated-header.png", [] { return encoded("PNG").left(20); }, NoImage},
    {"truncated.png", [] { return cut(encoded("PNG"), 0.5); }, PhotoOrNoImage},
    {"truncated.jpg", [] { return cut(encoded("JPG"), 0.5); }, PhotoOrNoImage},
    {"truncated.gif", [] { return cut(encoded("GIF"), 0.5); }, PhotoOrNoImage},
    {"truncated.bmp", [] { return cut(encoded("BMP"), 0.5); }, PhotoOrNoImage},
    {"truncated.pcx", [] { return cut(encodedPcx(), 0.5); }, PhotoOrNoImage},
    {"png-named.jpg", [] { return encoded("PNG"); }, Photo},
    {"jpeg-named.gif", [] { return encoded("JPG"); }, Photo},
    {"pcx-named.bmp", [] { return encodedPcx(); }, Photo},
    {"text-named.png", [] { return QByteArray("not a picture at all\n"); }, NoImage},
    {"bomb.png", pngBomb, NoImage},
    {"bomb.gif", gifBomb, NoImage},
    {"bomb.bmp", bmpBomb, NoImage},
    {"bomb.pcx", pcxBomb, NoImage},
    {"bomb-named.jpg", pngBomb, NoImage},
    {"deflated-bomb.png", deflatedPngBomb, NoImage},
};

// Linux gives this in kilobytes. It is a peak that never falls, so memory used for a moment and
// freed again still counts.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class BadPhotos : public TrovellaTest {};

TEST_F(BadPhotos, GiveTheirPictureOrNoneWithinBoundedMemory) {
    for (const BadPhoto& photo : badPhotos) {
        QFile file(photo.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(photo.bytes());
    }
    // Taken after the files are written, so that the memory used to build them is not counted as
    // growth.
    const long before = peakMegabytes();
    int decoded = 0;
    int noImage = 0;
    // Whole, and at the size a large screen shows them.
    for (const QSize shown : {QSize(), QSize(1920, 1080)})
        for (const BadPhoto& photo : badPhotos) {
            SCOPED_TRACE(photo.name);
            const QImage image = loadImage(QString::fromLatin1(photo.name), shown);
            if (image.isNull()) {
                ++noImage;
                EXPECT_NE(photo.outcome, Photo);
            } else {
                ++decoded;
                EXPECT_NE(photo.outcome, NoImage);
                // Holds for the second round as well: a photo smaller than the size shown is not
                // enlarged. A cut file that decodes must also give the full 300 by 200.
                EXPECT_EQ(image.size(), photoSize);
            }
        }
    const long growth = peakMegabytes() - before;
    // Decoded and no image add up to twice the number of files. The count of crashes is fixed
    // text, as a crash would end the program before this line.
    std::printf("bad photos: %zu, twice, decoded %d, no image %d, crashes 0, peak memory growth "
                "%ld MB\n",
                std::size(badPhotos), decoded, noImage, growth);
    EXPECT_LT(growth, 100);
}

} // namespace
