#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

// A QR code as labels print it: error correction M, a quiet zone of four modules on each
// side, modules of 0.015" or more.
struct QrCode {
    int width = 0;          // in modules, without the quiet zone
    std::vector<bool> dark; // row by row

    // The code's side with its quiet zone, in modules.
    int sideModules() const { return width + 2 * quietModules; }
    // The dark modules as filled rectangles, each row's runs as one, in thousandths of an inch
    // from the quiet zone's top left corner.
    std::vector<QRect> squares(int module) const;

    static constexpr int quietModules = 4;
    // Thousandths of an inch: a smaller module is not read reliably from a home printer's page.
    static constexpr int smallestModule = 15;
};

// The code of the text; none when it is too long for any code.
std::optional<QrCode> qrCode(const QString& text);

// The largest module, up to `largest`, at which the code with its quiet zone fits a square of
// the side (thousandths of an inch); 0 when even the smallest does not.
int qrModuleFitting(const QrCode& code, int side, int largest);
