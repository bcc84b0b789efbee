#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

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

// The window font of every window of the program: the desktop's own face and size, which the
// layouts' 8 points stand for, so that every window grows with the desktop's font.
QFont windowFont();

// The window font made smaller, never below the 8 points the layouts were drawn at, until a
// window of the given size in dialog units fits the room.
QFont windowFontToFit(QSize units, QSize room);

// The room a window has on a screen of the given size, its frame left out.
QSize windowRoom(QSize screen);
// The room a window has on the screen it opens on.
QSize windowRoom();

// A font drawn at the given points beside the layouts' 8 point window font, grown as the
// window font has grown.
QFont designFont(QFont font, double designPoints, const QFont& window);
