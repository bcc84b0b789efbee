#include "qtprinting.h"
#include "turnedphoto.h"

#include "platform/ui/imageloader.h"

#include <Magick++.h>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <map>

namespace {
// A 30 by 20 picture, red on its left half, blue on the rest.
QImage picture() {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 15; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// Qt writes no PCX or GIF; GraphicsMagick writes them once, before any test loads a
// photo: the decoder module then leaves the process only the coders it reads with.
std::map<std::string, QByteArray> magickPictures;

class MagickPictures : public testing::Environment {
    void SetUp() override {
        Magick::InitializeMagick(nullptr);
        for (const char* format : {"PCX", "GIF"}) {
            Magick::Image image(Magick::Geometry(30, 20), Magick::Color("blue"));
            image.fillColor(Magick::Color("red"));
            image.draw(Magick::DrawableRectangle(0, 0, 14, 19));
            image.magick(format);
            Magick::Blob blob;
            image.write(&blob);
            magickPictures[QByteArray(format).toLower().toStdString()] =
                QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
        }
    }
};
[[maybe_unused]] const auto* const magickEnvironment =
    testing::AddGlobalTestEnvironment(new MagickPictures);

// Writes the picture in the format the name's extension says.
void writePicture(const std::string& name) {
    const std::string format = name.substr(name.rfind('.') + 1);
    if (magickPictures.contains(format)) {
        QFile file(QString::fromStdString(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(magickPictures.at(format));
        return;
    }
    ASSERT_TRUE(picture().save(QString::fromStdString(name)));
}

class ImageFormats : public testing::TestWithParam<const char*> {};

TEST_P(ImageFormats, AreDecodedAtTheirOwnSize) {
    const std::string name = std::string("photo.") + GetParam();
    writePicture(name);
    const QImage image = loadImage(QString::fromStdString(name));
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_GT(qRed(image.pixel(3, 10)), 200);
    EXPECT_GT(qBlue(image.pixel(26, 10)), 200);
}

INSTANTIATE_TEST_SUITE_P(Photos, ImageFormats,
                         testing::Values("pcx", "gif", "bmp", "jpg", "png", "ico"));

// A placeable metafile of 30 by 20 units, an inch being 30: a red rectangle on its
// left half over a blue one.
QByteArray metafile() {
    QByteArray bytes;
    const auto word = [&](quint16 value) {
        bytes.append(char(value & 0xff)).append(char(value >> 8));
    };
    const auto words = [&](std::initializer_list<quint16> values) {
        for (quint16 value : values)
            word(value);
    };
    words({0xcdd7, 0x9ac6, 0, 0, 0, 30, 20, 30, 0, 0});
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(bytes.constData() + i);
    word(checksum);
    const auto brushAndRectangle = [&](quint16 index, quint32 colour, quint16 right) {
        words({7, 0, 0x02fc, 0, quint16(colour & 0xffff), quint16(colour >> 16), 0});
        words({4, 0, 0x012d, index});
        words({7, 0, 0x041b, 20, right, 0, 0});
    };
    words({1, 9, 0x0300, 0, 0, 2, 7, 0, 0});
    words({5, 0, 0x020b, 0, 0});   // window origin
    words({5, 0, 0x020c, 20, 30}); // window extent
    brushAndRectangle(0, 0xff0000, 30);
    brushAndRectangle(1, 0x0000ff, 15);
    words({3, 0, 0});
    const quint32 sizeInWords = quint32(bytes.size() - 22) / 2;
    qToLittleEndian<quint16>(quint16(sizeInWords & 0xffff), bytes.data() + 22 + 6);
    qToLittleEndian<quint16>(quint16(sizeInWords >> 16), bytes.data() + 22 + 8);
    return bytes;
}

TEST(ImageFiles, AMetafileIsDrawn) {
    QFile file("drawing.wmf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(metafile());
    file.close();
    const QImage image = loadImage("drawing.wmf");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(qRed(image.pixel(image.width() / 10, image.height() / 2)), 200);
    EXPECT_GT(qBlue(image.pixel(image.width() * 9 / 10, image.height() / 2)), 200);
}

TEST(ImageFiles, MissingOrBrokenFilesGiveNoImage) {
    EXPECT_TRUE(loadImage("nothing-here.jpg").isNull());
    EXPECT_TRUE(loadImage("").isNull());
    QFile broken("broken.pcx");
    broken.open(QIODevice::WriteOnly);
    broken.write("\x0a\x05\x01\x08 not really a picture");
    broken.close();
    EXPECT_TRUE(loadImage("broken.pcx").isNull());
}

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A phone's photo of 8000 by 6000 pixels is decoded at the size it is shown, in a
// fraction of the 192 MB the whole photo would take (room left for the sanitizers'
// own bookkeeping).
TEST(ImageFiles, AHugeJpegIsDecodedAtTheSizeShown) {
    {
        QImage photo(8000, 6000, QImage::Format_Grayscale8);
        for (int y = 0; y < photo.height(); ++y)
            std::memset(photo.scanLine(y), y * 255 / photo.height(), size_t(photo.width()));
        ASSERT_TRUE(photo.save("phone.jpg", "JPG", 50));
    }
    const long before = peakMegabytes();
    const QImage thumbnail = loadImage("phone.jpg", QSize(160, 200));
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(thumbnail.size(), QSize(160, 120));
    EXPECT_LT(qGray(thumbnail.pixel(80, 5)), 40);
    EXPECT_GT(qGray(thumbnail.pixel(80, 115)), 215);
    EXPECT_EQ(loadImage("phone.jpg", QSize(3840, 2160)).size(), QSize(2880, 2160));
    EXPECT_LT(peakMegabytes() - before, 128);
}

// A few hundred bytes claiming 16000 by 12000 pixels are refused, shown at any size.
TEST(ImageFiles, AJpegClaimingAHugeSizeIsRefused) {
    {
        QImage small(16, 16, QImage::Format_Grayscale8);
        small.fill(0x80);
        ASSERT_TRUE(small.save("small.jpg", "JPG"));
    }
    QFile file("small.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    const qsizetype frame = bytes.indexOf("\xff\xc0");
    ASSERT_GT(frame, 0);
    qToBigEndian<quint16>(12000, bytes.data() + frame + 5);
    qToBigEndian<quint16>(16000, bytes.data() + frame + 7);
    QFile bomb("bomb.jpg");
    ASSERT_TRUE(bomb.open(QIODevice::WriteOnly));
    bomb.write(bytes);
    bomb.close();
    for (const QSize shown : {QSize(), QSize(160, 200), QSize(3840, 2160)})
        EXPECT_TRUE(loadImage("bomb.jpg", shown).isNull()) << shown.width();
}

// Only photos are read: neither a coder named in the path nor a script, a drawing that
// reaches out or a file that is not a regular one.
TEST(ImageFiles, ScriptsDrawingsAndCoderPrefixesAreRefused) {
    writePicture("photo.pcx");
    QFile script("script.msl");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("<?xml version=\"1.0\"?>\n<image>\n<read filename=\"photo.pcx\"/>\n"
                 "<write filename=\"written.pcx\"/>\n</image>\n");
    script.close();
    QFile drawing("drawing.svg");
    ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
    drawing.write("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"30\" height=\"20\">"
                  "<rect width=\"30\" height=\"20\" fill=\"red\"/>"
                  "<image xlink:href=\"http://192.0.2.1/photo.png\" width=\"30\" height=\"20\"/>"
                  "</svg>\n");
    drawing.close();
    for (const char* path : {"msl:script.msl", "script.msl", "svg:drawing.svg", "drawing.svg",
                             "pcx:photo.pcx", ".", "/dev/zero"}) {
        EXPECT_TRUE(loadImage(path).isNull()) << path;
        EXPECT_TRUE(loadImage(path, QSize(100, 100)).isNull()) << path;
    }
    EXPECT_FALSE(QFile::exists("written.pcx"));
    EXPECT_FALSE(loadImage("photo.pcx").isNull());
}

// A phone's photo is shown as it was held, whole or small, and its shape says so unread.
TEST(ImageFiles, APhotoIsTurnedAsItsCameraTagSays) {
    struct Case {
        int orientation;
        QSize shown;
        QRgb top, bottom;
    };
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    for (const Case& c : {Case{1, {40, 20}, red, red}, Case{6, {20, 40}, red, blue},
                          Case{8, {20, 40}, blue, red}}) {
        const QString path = QString("turned%1.jpg").arg(c.orientation);
        ASSERT_TRUE(writeTurnedPhoto(path, c.orientation));
        EXPECT_EQ(imageSize(path), c.shown) << c.orientation;
        for (const QSize largest : {QSize(), c.shown / 2}) {
            const QImage image = loadImage(path, largest);
            ASSERT_EQ(image.size(), largest.isValid() ? largest : c.shown) << c.orientation;
            // Left top and left bottom of the photo as shown: JPEG keeps colours near.
            for (const auto& [y, colour] : {std::pair{1, c.top}, {image.height() - 2, c.bottom}}) {
                const QColor seen(image.pixel(1, y));
                EXPECT_LT(std::abs(seen.red() - qRed(colour)) +
                              std::abs(seen.blue() - qBlue(colour)),
                          120)
                    << c.orientation << " at " << y;
            }
        }
    }
}

// Nothing that is not a regular file is opened to be read: a pipe with no writer would
// wait for ever.
TEST(ImageFiles, APipeIsNeitherReadNorWaitedOn) {
    ASSERT_EQ(mkfifo("pipe.jpg", 0600), 0);
    EXPECT_FALSE(imageSize("pipe.jpg").isValid());
    EXPECT_TRUE(loadImage("pipe.jpg", QSize(100, 100)).isNull());
    QFile file;
    EXPECT_FALSE(openRegularFile(file, "pipe.jpg"));
    EXPECT_FALSE(openRegularFile(file, "/dev/zero"));
    ASSERT_TRUE(writeTurnedPhoto("photo.jpg", 1));
    EXPECT_TRUE(openRegularFile(file, "photo.jpg"));
}
} // namespace
