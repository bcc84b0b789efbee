#include "beep.h"

#include <QApplication>

void beep() {
    QApplication::beep();
}
