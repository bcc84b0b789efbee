/*
 * Turns label offsets between whole hundredths of an inch and text in inches, and keeps them in
 * the settings file, in one section with the stock's number as key. Reading and writing share the
 * text form, so an offset within half an inch reads back unchanged. Text of another form or beyond
 * the range gives no value and is not drawn into the range.
 */
#include "labeloffsets.h"

#include "platform/modal.h"
#include "platform/settings.h"

#include <QRegularExpression>
#include <cmath>

namespace {
const QString section = QStringLiteral("LabelOffsets");

// Inches with at most two decimals, as hundredths; none beyond half an inch.
std::optional<int> hundredths(const QString& text) {
    // Takes "0.05", "5." and "-.25"; refuses "0.055", a lone "." and an empty text.
    static const QRegularExpression inches(
        QStringLiteral("^[+-]?(\\d+(\\.\\d{0,2})?|\\.\\d{1,2})$"));
    const QString t = text.trimmed();
    if (!inches.match(t).hasMatch())
        return std::nullopt;
    // Rounding takes up the binary error of the product. The range is tested while the value is
    // still a double, so a huge number is refused before it could overflow an int.
    const double value = std::round(t.toDouble() * 100);
    if (std::abs(value) > largestLabelOffset)
        return std::nullopt;
    return int(value);
}

} // namespace

// The sign is written on its own because -5 / 100 is 0 and would lose it: -5 gives "-", "0" and
// "05".
QString inchesText(int hundredths) {
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(hundredths) / 100)
        .arg(std::abs(hundredths) % 100, 2, 10, QLatin1Char('0'));
}

std::optional<LabelOffset> parseLabelOffset(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    // A decimal comma is refused here, since "0,05,0" splits into three parts.
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int> x = hundredths(parts[0]);
    const std::optional<int> y = hundredths(parts[1]);
    if (!x || !y)
        return std::nullopt;
    return LabelOffset{*x, *y};
}

QString labelOffsetText(LabelOffset offset) {
    return inchesText(offset.x) + QLatin1Char(',') + inchesText(offset.y);
}

LabelOffset labelOffset(const QString& settingsFile, const QString& stockNumber) {
    const QString kept = Settings::get(settingsFile, section, stockNumber);
    if (kept.isEmpty())
        return {};
    if (const std::optional<LabelOffset> offset = parseLabelOffset(kept))
        return *offset;
    Modal::message(QStringLiteral("The offset kept for label stock %1 in %2 cannot be read "
                                  "(\"%3\"): it must be two distances in inches within half an "
                                  "inch, such as 0.05,-0.02. The labels are printed without an "
                                  "offset; set it again with Label Calibration in the Labels "
                                  "menu.")
                       .arg(stockNumber, Settings::path(settingsFile), kept),
                   QStringLiteral("Label Calibration"), Modal::Icon::Exclamation);
    return {};
}

// The range is not checked here: an offset beyond largestLabelOffset would be written and then
// refused by labelOffset, so callers pass one within it.
bool keepLabelOffset(const QString& settingsFile, const QString& stockNumber, LabelOffset offset) {
    return Settings::put(settingsFile, section, stockNumber, labelOffsetText(offset));
}
