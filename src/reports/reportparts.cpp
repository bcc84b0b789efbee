/*
 * Builds the pieces that report layouts share, as values the caller puts into its bands. Captions
 * are taken from the field names when a piece is built, while the title on a continued page is
 * read when its field is printed.
 */
#include "reportparts.h"

#include "platform/fixedtext.h"
#include "storage/fieldnames.h"
#include "storage/itemrecord.h"

ReportFont arial(int points, bool bold, bool italic, QColor colour) {
    return {QStringLiteral("Arial"), points, bold, italic, colour};
}

Control captionLabel(const FieldNames& names, int n, QRect rect, ReportFont font, Align align) {
    return Control::label(rect, names.shown(n), std::move(font), align);
}

std::vector<Control> heading(const FieldNames& names, QRect textRect, int sortCaption,
                             QRect captionRect, const QString& text) {
    const ReportFont font = arial(16, true, true, QColor(128, 0, 0));
    return {Control::label(textRect, text, font),
            captionLabel(names, sortCaption, captionRect, font)};
}

Control captionStrip(QRect rect) {
    return Control::box(rect, Qt::black, QColor(255, 255, 128));
}

Control entryRule() {
    return Control::line({10, 10, 5979, 0});
}

Band continuationBand(const PrintedItem& item, QRect rect, ReportFont font, int characters,
                      int height, std::vector<Control> above) {
    // The field goes after the controls given in `above`, and its function holds its own copy of
    // the printed item.
    above.push_back(Control::field(
        rect, {},
        [item, characters] {
            // Cut first, then trimmed, so a cut after a word leaves no double space: "The Black
            // Cat" at 10 characters gives "The Black (continued)".
            return FieldValue(withoutTrailingBlanks(item->title.text().left(characters)) +
                              QStringLiteral(" (continued)"));
        },
        std::move(font)));
    return Band{QStringLiteral("continued"), QRect(0, 0, 0, height), std::move(above)};
}

Band pageFooter(QRect rect, QRect number, int numberPoints) {
    return Band{{},
                rect,
                {Control::label({5177, 21, 0, 0}, QStringLiteral("Page #"), arial(8)),
                 Control::pageNumber(number, arial(numberPoints))}};
}
