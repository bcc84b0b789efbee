#pragma once

#include "reportlayout.h"

// A text on one line as printed in a box of the given width, measured with the
// report fonts.
struct FittedLine {
    QString text;
    ReportFont font;
};

// The smallest size a text is shrunk to before it is cut.
inline constexpr int smallestFittedPoints = 6;

// In its own font when it fits, else in the largest smaller size down to
// smallestFittedPoints that does; beyond that a text kept whole gets smaller
// still, any other is cut and ends with an ellipsis.
FittedLine fitText(const QString& text, const ReportFont& font, int width, bool keepWhole);
