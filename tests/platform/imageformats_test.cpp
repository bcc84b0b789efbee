#include "qtprinting.h"

#include "platform/ui/imageloader.h"

#include <Magick++.h>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Writes a 30 by 20 picture, red on its left half, in the format the name says.
void writePicture(const std::string& name) {
    if (name.ends_with(".ico")) {
        // GraphicsMagick writes no icons; Qt does.
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 15; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        image.save(QString::fromStdString(name));
        return;
    }
    Magick::InitializeMagick(nullptr);
    Magick::Image image(Magick::Geometry(30, 20), Magick::Color("blue"));
    image.fillColor(Magick::Color("red"));
    image.draw(Magick::DrawableRectangle(0, 0, 14, 19));
    image.write(name);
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

TEST(ImageFiles, MissingOrBrokenFilesGiveNoImage) {
    EXPECT_TRUE(loadImage("nothing-here.jpg").isNull());
    EXPECT_TRUE(loadImage("").isNull());
    QFile broken("broken.pcx");
    broken.open(QIODevice::WriteOnly);
    broken.write("\x0a\x05\x01\x08 not really a picture");
    broken.close();
    EXPECT_TRUE(loadImage("broken.pcx").isNull());
}
} // namespace
