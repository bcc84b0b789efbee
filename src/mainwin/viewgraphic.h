#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// Where the photo window puts things, in dialog units, for a picture of the given
// size in dialog units: at least 100 by 60, the window 30 taller, "OK" centred below.
struct PhotoWindowLayout {
    QSize window;
    QPoint okButton;
};
PhotoWindowLayout photoWindowLayout(QSize pictureUnits);

// "Display Graphic": the photo at path (the shown item's) at full size, or scaled down to
// fit a screen it would not fit on. A missing photo gives the empty smallest window.
void viewPhoto(const QString& path);
