#pragma once

#include <QPoint>
#include <QString>
#include <optional>

// How far a label stock's labels are moved to meet its sheets on the user's printer, in
// hundredths of an inch: right and down.
struct LabelOffset {
    int x = 0;
    int y = 0;

    QPoint thousandths() const { return {x * 10, y * 10}; }
    bool operator==(const LabelOffset&) const = default;
};

// Each way at most half an inch.
inline constexpr int largestLabelOffset = 50;

// "0.05,-0.02": inches, to hundredths at most, each within half an inch; none for any other text.
std::optional<LabelOffset> parseLabelOffset(const QString& text);
QString labelOffsetText(LabelOffset offset);
// Hundredths of an inch in inches: "-0.05".
QString inchesText(int hundredths);

// The offset kept in the settings file for the stock of this number; 0,0 when none is.
// One that cannot be read is told and taken as 0,0.
LabelOffset labelOffset(const QString& settingsFile, const QString& stockNumber);
// Keeps it in the settings file; false when the file could not be written.
bool keepLabelOffset(const QString& settingsFile, const QString& stockNumber, LabelOffset offset);
