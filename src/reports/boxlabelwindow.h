#pragma once

#include "labelchoices.h"

#include <QStringList>

// The window "Print Box Label": the stock, the label to start at and the items in the box,
// one of the rooms given or the chosen items (as many as given). False when cancelled.
bool chooseBoxLabel(BoxLabelChoices& choices, const QStringList& rooms, int chosen);
