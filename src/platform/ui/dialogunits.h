#pragma once

#include <QFont>
#include <QRect>

// Window layouts are given in dialog units of the window font: a quarter of the
// font's average character width across, an eighth of its height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const;
    int y(int units) const;
    QRect rect(int x, int y, int width, int height) const;
    QPoint point(int x, int y) const;
    // Pixels back to dialog units, rounded down.
    int unitsX(int pixels) const;

private:
    int baseWidth_;
    int baseHeight_;
};

// The window font of every window of the program ("MS Sans Serif" 8 mapped to the desktop).
QFont windowFont();
