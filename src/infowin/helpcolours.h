#pragma once

#include <QByteArray>
#include <QColor>

class QPalette;

// The manual's colours, taken from the palette the window is drawn in, so that its headings,
// links and tip boxes stay readable on a dark or a high-contrast palette as on a light one.

// The contrast of two colours as the accessibility guidelines measure it: 1 for equal
// colours, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);
// The wanted colour, moved towards black or white until it reaches the ratio on background.
QColor readableOn(const QColor& wanted, const QColor& background, double ratio);
// The manual's style sheet with the palette's colours after its own rules.
QByteArray styleSheetForPalette(const QByteArray& styleSheet, const QPalette& palette);
