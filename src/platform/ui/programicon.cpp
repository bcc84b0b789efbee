/*
 * Both icons come from one SVG in the program's Qt resources.
 */
#include "programicon.h"

QIcon programIcon() {
    return QIcon(QStringLiteral(":/trovella.svg"));
}

QPixmap programLargeIcon() {
    return programIcon().pixmap(32, 32);
}
