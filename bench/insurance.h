#pragma once

#include <QString>

// Writes an inventory of the given number of items, each naming a 12-megapixel JPEG in the
// folder, prints its insurance inventory and prints: milliseconds to the first page shown
// in the preview, milliseconds to write the whole PDF, peak resident KiB, PDF bytes.
int insuranceInventoryFigures(const QString& folder, int items);
