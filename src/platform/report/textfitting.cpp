/*
 * Fits a text on one line by trying ever smaller sizes, and only then by cutting it.
 */
#include "textfitting.h"

#include "platform/fixedtext.h"
#include "reportfonts.h"

FittedLine fitText(const QString& text, const ReportFont& font, int width, bool keepWhole) {
    FittedLine fitted{text, font};
    // Reads fitted.font by reference, so each step down in size changes the next measurement.
    const auto fits = [&](const QString& t) { return textWidth(fitted.font, t) <= width; };
    while (!fits(text) && fitted.font.points > smallestFittedPoints)
        --fitted.font.points;
    if (fits(text))
        return fitted;
    if (keepWhole) {
        // Stops at 1 point, so a very narrow box can still get a text wider than itself.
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
    // Halves the range of lengths: with 10 units it tries 5, then 7 if that fits or 2 if not. The
    // full length is left out, having failed above. When no length fits, shown stays 0 and the
    // ellipsis stands alone.
    for (qsizetype low = 1, high = text.size() - 1; low <= high;) {
        const qsizetype middle = (low + high) / 2;
        if (fits(cut(middle))) {
            shown = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // A cut between the two halves of a surrogate pair would leave half a character.
    if (shown > 0 && text[shown - 1].isHighSurrogate())
        --shown;
    fitted.text = cut(shown);
    return fitted;
}
