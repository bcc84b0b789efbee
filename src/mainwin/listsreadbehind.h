#pragma once

#include "liststretches.h"

class QWidget;

// Reads the lists on a thread of their own while the window the viewport is in reaches the
// screen with what it shows already: the loop runs for the display alone until the read
// has ended. beforeRead, when set, runs on that thread before it reads.
std::vector<ListStretch> readWhileDrawn(QWidget& viewport, const ListStretchesRead& read,
                                        const std::function<void()>& beforeRead);
