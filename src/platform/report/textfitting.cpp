#include "textfitting.h"

#include "platform/fixedtext.h"
#include "reportfonts.h"

namespace {
// The length of a start of the text already wider than the width, doubling from a few
// characters; the text's length when no shorter start is. Measuring a long text stops
// there, so it costs about as much as one that fills the width.
qsizetype tooWideStart(const ReportFont& font, const QString& text, int width) {
    for (qsizetype length = 64; length < text.size(); length *= 2)
        if (textWidth(font, text.left(length)) > width)
            return length;
    return text.size();
}
} // namespace

FittedLine fitText(const QString& text, const ReportFont& font, int width, bool keepWhole) {
    FittedLine fitted{text, font};
    const auto fits = [&](const QString& t) { return textWidth(fitted.font, t) <= width; };
    const auto fitsWhole = [&] {
        return tooWideStart(fitted.font, text, width) == text.size() && fits(text);
    };
    while (!fitsWhole() && fitted.font.points > smallestFittedPoints)
        --fitted.font.points;
    if (fitsWhole())
        return fitted;
    if (keepWhole) {
        while (!fits(text) && fitted.font.points > 1)
            --fitted.font.points;
        return fitted;
    }
    const QString ellipsis = QStringLiteral("\u2026");
    const auto cut = [&](qsizetype length) {
        return withoutTrailingBlanks(text.left(length)) + ellipsis;
    };
    // The longest start that fits before the ellipsis.
    qsizetype shown = 0;
    const qsizetype tooWide = tooWideStart(fitted.font, text, width);
    for (qsizetype low = 1, high = std::min(tooWide, text.size() - 1); low <= high;) {
        const qsizetype middle = (low + high) / 2;
        if (fits(cut(middle))) {
            shown = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (shown > 0 && text[shown - 1].isHighSurrogate())
        --shown;
    fitted.text = cut(shown);
    return fitted;
}
