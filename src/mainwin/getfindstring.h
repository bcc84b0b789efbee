#pragma once

#include "platform/fixedtext.h"

// What the find window keeps between uses while the program runs: the text last looked
// for (upper-cased when letter case is ignored) and whether letter case is ignored.
struct FindChoices {
    FixedText<30> text;
    bool ignoreCase = false;
};

// The find window, offering the kept choices: OK keeps what was typed, Cancel blanks it.
void getFindString(FindChoices& choices);
