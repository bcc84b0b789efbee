#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon ("trovella.ico"), carried by every window.
QIcon programIcon();
// The icon at the large size the information windows show.
QPixmap programLargeIcon();
