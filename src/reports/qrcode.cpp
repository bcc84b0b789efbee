/*
 * Encodes text as a QR code with libqrencode and turns its grid into rectangles to paint. The grid
 * is stored row by row, and qrModuleFitting finds the module size to hand to squares.
 */
#include "qrcode.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

std::optional<QrCode> qrCode(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the symbol size. It allocates the result, which
    // QRcode_free releases on every return.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> encoded(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!encoded)
        return std::nullopt;
    QrCode code;
    code.width = encoded->width;
    const int modules = encoded->width * encoded->width;
    code.dark.reserve(std::size_t(modules));
    // The lowest bit of each byte is the module's colour; the others say what it is part of.
    for (int n = 0; n < modules; ++n)
        code.dark.push_back((encoded->data[n] & 1) != 0);
    return code;
}

std::vector<QRect> QrCode::squares(int module) const {
    std::vector<QRect> rects;
    for (int y = 0; y < width; ++y) {
        // Neighbouring dark modules merge into one rectangle: columns 2 to 4 at module 4 give a
        // width of 12. The inner loop leaves x just past the run.
        for (int x = 0; x < width;) {
            if (!dark[std::size_t(y * width + x)]) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < width && dark[std::size_t(y * width + x)])
                ++x;
            rects.emplace_back((quietModules + from) * module, (quietModules + y) * module,
                               (x - from) * module, module);
        }
    }
    return rects;
}

int qrModuleFitting(const QrCode& code, int side, int largest) {
    // Division rounds down so the code stays within side: 100 over 29 modules gives 3, taking 87.
    // A result of 0 means no readable size fits.
    const int module = std::min(largest, side / code.sideModules());
    return module >= QrCode::smallestModule ? module : 0;
}
