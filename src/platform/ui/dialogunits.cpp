/*
 * Converts layout sizes between dialog units and pixels, and picks a font size at which a layout
 * fits the screen. The two base sizes measured from a font drive each conversion, so
 * windowFontToFit measures anew for each size it tries.
 */
#include "dialogunits.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // 52 letters over 26 give twice the average width, and adding 1 before halving rounds it: 390
    // pixels give 15, then 8. At least 1, as unitsX divides by it.
    baseWidth_ = std::max(1, int((metrics.horizontalAdvance(sample) / 26 + 1) / 2));
    baseHeight_ = std::max(1, metrics.height());
}

int DialogUnits::x(int units) const {
    return units * baseWidth_ / 4;
}
int DialogUnits::y(int units) const {
    return units * baseHeight_ / 8;
}

QRect DialogUnits::rect(int ux, int uy, int width, int height) const {
    return QRect(x(ux), y(uy), x(width), y(height));
}

QPoint DialogUnits::point(int ux, int uy) const {
    return QPoint(x(ux), y(uy));
}

int DialogUnits::unitsX(int pixels) const {
    // Both ways round down: at a base width of 7, 50 units are 87 pixels, which come back as 49.
    return pixels * 4 / baseWidth_;
}

namespace {
constexpr double designPoints = 8;
// The window manager's frame around a window: its title bar and borders.
constexpr QSize frameRoom(16, 48);
} // namespace

QFont windowFont() {
    return QGuiApplication::font();
}

QFont windowFontToFit(QSize units, QSize room) {
    QFont font = windowFont();
    const auto fits = [&] {
        const DialogUnits u(font);
        return u.x(units.width()) <= room.width() && u.y(units.height()) <= room.height();
    };
    // Half a point at a time, the last step cut to 8: 8.2 goes to 8. A font already at 8 or below
    // is returned unchanged.
    while (font.pointSizeF() > designPoints && !fits())
        font.setPointSizeF(std::max(designPoints, font.pointSizeF() - 0.5));
    return font;
}

QSize windowRoom(QSize screen) {
    return screen - frameRoom;
}

QSize windowRoom() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return windowRoom(screen ? screen->availableGeometry().size() : QSize(1024, 768));
}

QFont designFont(QFont font, double points, const QFont& window) {
    font.setPointSizeF(points * window.pointSizeF() / designPoints);
    return font;
}
