/*
 * Works out text colours that reach a set contrast with their background and appends them to the
 * manual's style sheet. styleSheetForPalette settles the page and tip backgrounds, then sends each
 * text or link colour through readableOn with the background it will stand on. contrastRatio,
 * built on luminance and channel, serves both that search and the test for a dark colour.
 */
#include "helpcolours.h"

#include <QPalette>
#include <cmath>

namespace {
// What the guidelines ask of normal text.
constexpr double readableRatio = 4.5;

double channel(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// In whole steps of 255, as the style sheet writes it.
QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto part = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(part(from.red(), to.red()), part(from.green(), to.green()),
                  part(from.blue(), to.blue()));
}

bool isDark(const QColor& c) {
    // The two contrasts are equal at a luminance of about 0.18, so a colour counts as dark below
    // that, not below one half.
    return contrastRatio(c, Qt::white) > contrastRatio(c, Qt::black);
}

QByteArray rule(const char* selector, const QColor& text, const QColor& background = {}) {
    QByteArray r = QByteArray(selector) + " { color: " + text.name().toLatin1() + ";";
    if (background.isValid())
        r += " background-color: " + background.name().toLatin1() + ";";
    return r + " }\n";
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& background, double ratio) {
    const QColor black(Qt::black), white(Qt::white);
    const QColor towards =
        contrastRatio(black, background) > contrastRatio(white, background) ? black : white;
    constexpr int steps = 20;
    // Step 0 tries the wanted colour unchanged, and each further step moves it by a twentieth. If
    // none will do, the end colour is returned: the better of black and white gives at least about
    // 4.58, enough for the 4.5 asked here.
    for (int step = 0; step < steps; ++step) {
        const QColor candidate = mixed(wanted, towards, double(step) / steps);
        if (contrastRatio(candidate, background) >= ratio)
            return candidate;
    }
    return towards;
}

QByteArray styleSheetForPalette(const QByteArray& styleSheet, const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = readableOn(palette.color(QPalette::Text), base, readableRatio);
    const QColor link = readableOn(palette.color(QPalette::Link), base, readableRatio);
    // The tip stands out as the desktop's tool tips do, unless those are light on a dark page
    // or dark on a light one: then it is the page tinted with the highlight.
    const bool tipsLikePage = isDark(palette.color(QPalette::ToolTipBase)) == isDark(base);
    const QColor tipBase = tipsLikePage ? palette.color(QPalette::ToolTipBase)
                                        : mixed(base, palette.color(QPalette::Highlight), 0.2);
    const QColor tipText =
        readableOn(palette.color(tipsLikePage ? QPalette::ToolTipText : QPalette::Text), tipBase,
                   readableRatio);
    const QColor tipLink = readableOn(palette.color(QPalette::Link), tipBase, readableRatio);
    return styleSheet + "\n" + rule("body", text, base) + rule("h1, h2", link) + rule("a", link) +
           rule(".tip", tipText, tipBase) + rule(".tip a", tipLink);
}
