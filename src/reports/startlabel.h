#pragma once

#include "labelchoices.h"

#include <QStringList>

// What the window "Start at Label" offers.
struct StartLabelQuestion {
    int perSheet = 1;
    bool codes = false; // whether the stock's labels can carry the item's code
    QStringList rooms;  // the rooms items stand in
    int chosen = 0;     // the number of items the main window has chosen
};

// The window "Start at Label": which label of the first sheet, 1 to perSheet, the sheet
// starts at, so that a partly used sheet is not wasted, and which items get a label, with or
// without their codes. It offers the choices given. False when the user cancelled.
bool askStartLabel(const StartLabelQuestion& question, int& start, LabelChoices& choices);
