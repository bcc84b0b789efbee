/*
 * Turns a report's font into a Qt font measured in thousandths of an inch, and measures and breaks
 * text with it. Widths, line heights and wrapping all go through reportFont, so a text measured
 * here and one laid out with the same font agree.
 */
#include "reportfonts.h"

#include "platform/fixedtext.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

QFont reportFont(const ReportFont& f) {
    const bool arial = f.face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
    QFont font(arial ? QStringLiteral("Liberation Sans") : f.face);
    // One pixel stands for a thousandth of an inch: 9 points give 9 * 1000 / 72 = 125 pixels. The
    // floor of 1 is there because Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, int(std::lround(f.points * 1000.0 / 72.0))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

int textWidth(const ReportFont& font, const QString& text) {
    // Rounded up, so a box of this width holds the text with nothing over.
    return int(std::ceil(QFontMetricsF(reportFont(font)).horizontalAdvance(text)));
}

int lineHeight(const ReportFont& font) {
    return int(std::ceil(QFontMetricsF(reportFont(font)).height()));
}

std::vector<WrappedLine> wrapText(const ReportFont& font, const QString& text, int width) {
    std::vector<WrappedLine> lines;
    const QFont qfont = reportFont(font);
    const int height = lineHeight(font);
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Trailing blanks of a stored text are padding, not content.
    const QStringList paragraphs = withoutTrailingBlanks(normalised).split(QLatin1Char('\n'));
    // Splitting an empty text would still give one empty paragraph; a text of blanks alone must
    // give no lines.
    if (withoutTrailingBlanks(normalised).isEmpty())
        return lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int y = 0;
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, qfont);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The blanks a line was broken at stay in its range and are dropped here.
            lines.push_back(
                {withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength())), y});
            y += height;
        }
        layout.endLayout();
        if (paragraph.isEmpty()) {
            lines.push_back({QString(), y});
            y += height;
        }
    }
    return lines;
}
