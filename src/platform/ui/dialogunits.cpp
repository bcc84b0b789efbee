/*
 * Converts between dialog units and pixels, using the font's measured size as the base.
 */
#include "dialogunits.h"

#include <QFontMetrics>
#include <QGuiApplication>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters' width over 26 is twice the average, halved with rounding: 390 gives 15, then
    // 16 / 2 = 8. The minimum of 1 keeps unitsX from dividing by zero.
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
    return pixels * 4 / baseWidth_;
}

QFont windowFont() {
    QFont font = QGuiApplication::font();
    font.setPointSize(8);
    return font;
}
