/*
 * Shows a photo in a modal window made to its measure. The picture is loaded and, if need be,
 * shrunk to the room on the primary screen; its size in logical pixels is turned into dialog
 * units, from which the layout of window and button follows, and the finished window is centred.
 * Screen and picture are measured in pixels, the layout in dialog units, so sizes must pass
 * through DialogUnits between the two.
 */
#include "viewgraphic.h"

#include "itemphoto.h"
#include "platform/ui/windowbuilder.h"
#include "storage/itemfile.h"

#include "platform/modal.h"
#include "platform/ui/imageloader.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {
// The fewest whole dialog units that hold the pixels: the window shows every one.
QSize toUnits(const DialogUnits& units, QSize pixels) {
    // The division gives a first guess that rounding can leave too small, and the loop raises it.
    // If 4 units make 7 pixels, 100 pixels give 400 / 7 = 57 units; should those come to 99
    // pixels, 58 are taken.
    int width = pixels.width() * 4 / units.x(4);
    while (units.x(width) < pixels.width())
        ++width;
    int height = pixels.height() * 8 / units.y(8);
    while (units.y(height) < pixels.height())
        ++height;
    return QSize(width, height);
}

// The room the screen leaves for the picture: the window's frame and the 30 units
// below the picture taken away.
QSize roomOnScreen(const DialogUnits& units) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QStyle* style = QApplication::style();
    const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight);
    return QSize(screen.width() - frame, screen.height() - frame - titleBar - units.y(30));
}

QPixmap fittedPicture(const DialogUnits& units, const QString& path) {
    const QSize room = roomOnScreen(units);
    // Scaled down at the screen's density, so the photo stays sharp on high-density screens.
    const qreal ratio = qApp->devicePixelRatio();
    const QImage image = loadImage(path, room * ratio);
    if (image.isNull())
        return {};
    if (image.width() <= room.width() && image.height() <= room.height())
        return QPixmap::fromImage(image);
    QImage fitted = image.scaled(room * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Without the ratio the picture would be drawn too large. At ratio 2 and a room of 1400 by
    // 800, an image of 4000 by 2000 is scaled to 2800 by 1400 pixels and takes 1400 by 700 on the
    // screen.
    fitted.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(fitted);
}
} // namespace

// A picture of 200 by 150 units gives a window of 200 by 180 with the button at 85, 158. An empty
// one counts as 100 by 60: the window is 100 by 90, the button at 35, 68.
PhotoWindowLayout photoWindowLayout(QSize pictureUnits) {
    const int width = std::max(pictureUnits.width(), 100);
    const int height = std::max(pictureUnits.height(), 60);
    return {QSize(width, height + 30), QPoint(width / 2 - 15, height + 8)};
}

void viewPhoto(const QString& path) {
    QDialog window;
    const DialogUnits units(windowFont());
    const QPixmap picture = fittedPicture(units, path);
    const PhotoWindowLayout layout =
        photoWindowLayout(toUnits(units, picture.deviceIndependentSize().toSize()));
    WindowBuilder build(window, QStringLiteral("Display Graphic"), layout.window.width(),
                        layout.window.height());
    build.image(QStringLiteral("image"), picture, 0, 0);
    build
        .button(QStringLiteral("ok"), QStringLiteral("OK"), layout.okButton.x(),
                layout.okButton.y())
        ->setDefault(true);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // move() places the top left corner, so half the window is taken off the screen's centre; the
    // window must have its size by now.
    window.move(screen.center() - window.rect().center());
    Modal::run(&window);
}
