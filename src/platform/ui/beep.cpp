/*
 * Sends each beep through one shared function pointer, which starts at QApplication's beep and can
 * be swapped.
 */
#include "beep.h"

#include <QApplication>

namespace {
void systemBeep() {
    QApplication::beep();
}

BeepSound currentSound = systemBeep;
} // namespace

void beep() {
    currentSound();
}

BeepSound replaceBeep(BeepSound sound) {
    const BeepSound before = currentSound;
    currentSound = sound;
    return before;
}
