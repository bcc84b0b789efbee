#include "fixture.h"

#include "mainwin/viewgraphic.h"

#include "platform/ui/dialogunits.h"

#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
struct LayoutCase {
    QSize picture;
    QSize window;
    QPoint okButton;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.picture.width() << "x" << c.picture.height();
}

class PhotoLayout : public TrovellaTestWithParam<LayoutCase> {};

TEST_P(PhotoLayout, WindowAndButtonFollowThePicture) {
    const PhotoWindowLayout layout = photoWindowLayout(GetParam().picture);
    EXPECT_EQ(layout.window, GetParam().window);
    EXPECT_EQ(layout.okButton, GetParam().okButton);
}

// The window is as wide as the picture and 30 units higher, but at least 100 by 90. The button
// stands at (width - 30) / 2, rounded down, and 22 units above the bottom: for 301 by 200 that is
// a window of 301 by 230 with the button at 135, 208. A picture height of 60 just reaches the
// smallest window, and 61 goes one unit past it.
INSTANTIATE_TEST_SUITE_P(Sizes, PhotoLayout,
                         testing::Values(LayoutCase{{40, 20}, {100, 90}, {35, 68}},
                                         LayoutCase{{301, 200}, {301, 230}, {135, 208}},
                                         LayoutCase{{0, 0}, {100, 90}, {35, 68}},
                                         LayoutCase{{100, 60}, {100, 90}, {35, 68}},
                                         LayoutCase{{201, 61}, {201, 91}, {85, 69}}),
                         [](const testing::TestParamInfo<LayoutCase>& paramInfo) {
                             return "Picture" + std::to_string(paramInfo.param.picture.width()) +
                                    "x" + std::to_string(paramInfo.param.picture.height());
                         });

class ViewGraphic : public TrovellaTest {
protected:
    // The photo the shown item names.
    QString photo;

    // A picture file of the given size in pixels.
    QString picture(QSize pixels) {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = QStringLiteral("photo.png");
        image.save(path);
        return path;
    }

    // What the window shows, taken while it is up; "OK" then closes it.
    struct Shown {
        QSize window;
        QPoint okButton;
        QSize picture;
    };
    Shown view() {
        Shown shown;
        script().expectWindow(QStringLiteral("Display Graphic"), [&](QDialog& window) {
            auto* ok = window.findChild<QPushButton*>(QStringLiteral("ok"));
            shown = {window.size(), ok->pos(),
                     window.findChild<QLabel*>(QStringLiteral("image"))->pixmap().size()};
            ok->click();
            return window.result();
        });
        viewPhoto(photo);
        return shown;
    }

    const DialogUnits units{windowFont()};
};

TEST_F(ViewGraphic, PictureOfThreeHundredAndOneByTwoHundredUnits) {
    // The pixels of exactly 301 by 200 units.
    photo = picture(QSize(units.x(301), units.y(200)));
    const Shown shown = view();
    EXPECT_EQ(shown.window, QSize(units.x(301), units.y(230)));
    EXPECT_EQ(shown.okButton, units.point(135, 208));
}

TEST_F(ViewGraphic, TheWindowHoldsEveryPixelOfThePicture) {
    // Widths between whole units as well as on them.
    for (int width = 600; width < 608; ++width) {
        const QSize pixels(width, width / 2 + 3);
        photo = picture(pixels);
        const Shown shown = view();
        EXPECT_EQ(shown.picture, pixels);
        EXPECT_GE(shown.window.width(), pixels.width()) << width;
        EXPECT_GE(shown.window.height() - units.y(30), pixels.height()) << width;
    }
}

TEST_F(ViewGraphic, MissingPhotoGivesTheEmptySmallestWindow) {
    for (const char* name : {"", "no-such-photo.jpg"}) {
        photo = name;
        const Shown shown = view();
        EXPECT_EQ(shown.window, QSize(units.x(100), units.y(90))) << name;
        EXPECT_EQ(shown.okButton, units.point(35, 68)) << name;
        EXPECT_TRUE(shown.picture.isEmpty()) << name;
    }
}

TEST_F(ViewGraphic, PhotoLargerThanTheScreenIsScaledToFitKeepingItsShape) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize large(screen.width() * 3, screen.height() * 2);
    photo = picture(large);
    const Shown shown = view();
    EXPECT_LE(shown.window.width(), screen.width());
    EXPECT_LE(shown.window.height(), screen.height());
    EXPECT_NEAR(double(shown.picture.width()) / shown.picture.height(),
                double(large.width()) / large.height(), 0.01);
    // Window and button follow the scaled picture by the same rule, in the fewest units
    // that hold all of it.
    QSize pictureUnits(0, 0);
    while (units.x(pictureUnits.width()) < shown.picture.width())
        pictureUnits.rwidth()++;
    while (units.y(pictureUnits.height()) < shown.picture.height())
        pictureUnits.rheight()++;
    const PhotoWindowLayout layout = photoWindowLayout(pictureUnits);
    EXPECT_EQ(shown.window, QSize(units.x(layout.window.width()), units.y(layout.window.height())));
    EXPECT_EQ(shown.okButton, units.point(layout.okButton.x(), layout.okButton.y()));
}
} // namespace
