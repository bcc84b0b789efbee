/*
 * Defines two reports of the live items by the title key: one shows a grid of captioned fields
 * with description and history, the other only title, room and description. Neither function
 * prints; each fills a ReportDefinition with a key, a filter and a function that builds the layout
 * when called. In the grid one table row gives both the caption in the page header and the field
 * in the entry's band, so the two stay paired. Both reports share the page footer and the band
 * that names the item on a continued page.
 */
#include "itemfilters.h"
#include "printeditem.h"
#include "reportdeclarations.h"
#include "reportparts.h"

#include "storage/fieldnames.h"

namespace {
const QString amountPicture = QStringLiteral("N$11.2B");

// A caption in the strip and the field it heads in the entry's grid.
struct GridCell {
    int caption;
    // Measured in the page header, while fieldAt is measured in the entry's band, so the two
    // heights are not comparable: the title's caption stands at 563 and its field at 73.
    QRect captionAt;
    ItemValue value;
    QRect fieldAt;
    QString picture;
    bool bold = false;
    // Shrink leaves the fit that Control::field() chose; any other value replaces it.
    Fit fit = Fit::Shrink;
};

// The right-hand column ends near 5940, captions and fields alike.
QRect endingNearRight(QRect rect) {
    // A width of 0 means none was given. The serial's caption starts at 5219, so it becomes 5940 -
    // 5219 = 721 wide; a caption with a width keeps it.
    if (rect.width() == 0)
        rect.setWidth(5940 - rect.x());
    return rect;
}

std::vector<GridCell> leftAndMiddleColumns() {
    return {
        {1, {63, 563, 0, 0}, fieldOf(&ItemRecord::title), {63, 73, 2417, 208}, "@s45", true},
        {3, {2583, 563, 0, 0}, fieldOf(&ItemRecord::room), {2583, 73, 2146, 167}, "@s80"},
        {2, {63, 750, 667, 208}, fieldOf(&ItemRecord::category), {63, 250, 2406, 208}, "@s80"},
        {9, {2583, 750, 938, 208}, fieldOf(&ItemRecord::insured), {2583, 250, 2135, 167}, "@s35"},
        {4, {63, 938, 0, 0}, fieldOf(&ItemRecord::brand), {63, 427, 2417, 198}, "@s80"},
        {5, {2583, 938, 1083, 198}, fieldOf(&ItemRecord::model), {2583, 427, 1813, 198}, "@s35"},
        {13, {63, 1135, 0, 0}, fieldOf(&ItemRecord::condition), {63, 594, 2396, 198}, "@s80"},
        {17, {2583, 1135, 0, 0}, fieldOf(&ItemRecord::custom1), {2583, 594, 1823, 198}, "@s35"},
        {10, {63, 1333, 0, 0}, fieldOf(&ItemRecord::warranty), {63, 760, 2396, 198}, "@s50"},
        {18, {2583, 1333, 0, 0}, fieldOf(&ItemRecord::custom2), {2583, 771, 1844, 198}, "@s35"},
    };
}

// The serial stands a row below the others, at 927. Its row spells out the default for bold only
// because the values go by position and fit comes after it.
std::vector<GridCell> rightColumn() {
    return {
        {8,
         {4823, 563, 1125, 208},
         fieldOf(&ItemRecord::value),
         {5198, 52, 740, 198},
         amountPicture},
        {11, {5073, 760, 865, 188}, fieldOf(&ItemRecord::heir), {4844, 250, 1094, 167}, "@s20"},
        {6, {4854, 948, 1083, 198}, fieldOf(&ItemRecord::store), {4563, 417, 1375, 198}, "@s30"},
        {12,
         {4542, 1135, 1396, 198},
         fieldOf(&ItemRecord::quantity),
         {4500, 594, 1438, 198},
         "@s80"},
        {14,
         {4604, 1333, 1333, 198},
         fieldOf(&ItemRecord::buyPrice),
         {5094, 760, 833, 198},
         amountPicture},
        {7,
         {5219, 1500, 0, 0},
         fieldOf(&ItemRecord::serial),
         {4552, 927, 1385, 198},
         "@s25",
         false,
         Fit::Whole},
    };
}

// The header's controls are moved in, so the caller must have added its captions before this call;
// the detail bands are left for the caller to add.
ReportLayout fullLayout(QRect body, QRect header, std::vector<Control> headerControls) {
    ReportLayout layout;
    layout.body = body;
    layout.header = Band{{}, header, std::move(headerControls)};
    layout.footer = pageFooter();
    return layout;
}

Control multiLine(QRect rect, std::function<FieldValue()> value) {
    return Control::multiLine(rect, std::move(value), arial(8, false, true));
}
Control heading8(QRect rect, const char* text) {
    return Control::label(rect, QString::fromLatin1(text), arial(8, true, true));
}
// Names the item at the top of a page its texts run on to.
Band continuedItem(const PrintedItem& item) {
    return continuationBand(item, {52, 52, 5876, 208}, arial(9, true), 45, 281, {entryRule()});
}
} // namespace

ReportDefinition titleReport(const FieldNames& names) {
    ReportDefinition report;
    // This function runs after titleReport() has returned, so it holds its own copies of the names
    // and of the PrintedItem made from report.item.
    report.layout = [names, item = PrintedItem(report.item)] {
        std::vector<Control> header =
            heading(names, {927, 135, 3021, 333}, 1, {3938, 135, 1198, 323});
        header.push_back(captionStrip({10, 542, 5979, 1198}));
        Band detail{QStringLiteral("detail"), QRect(0, 0, 0, 1583), {entryRule()}};
        // One call adds to both bands, the caption to the header and its field to the entry. It
        // works on the local header and detail, so it must not be called once they are moved into
        // the layout.
        const auto addCell = [&](const GridCell& cell, Align align) {
            header.push_back(captionLabel(names, cell.caption,
                                          align == Align::Right ? endingNearRight(cell.captionAt)
                                                                : cell.captionAt,
                                          arial(9, true), align));
            Control field = Control::field(cell.fieldAt, cell.picture, valueOf(item, cell.value),
                                           arial(9, cell.bold), align);
            if (cell.fit != Fit::Shrink)
                field.fit = cell.fit;
            detail.controls.push_back(std::move(field));
        };
        for (const GridCell& cell : leftAndMiddleColumns())
            addCell(cell, Align::Left);
        for (const GridCell& cell : rightColumn())
            addCell(cell, Align::Right);
        // The last field on the left ends at 958 (760 + 198), just above this heading; the serial
        // on the right ends at 1125, just above the description at 1135.
        detail.controls.push_back(heading8({219, 969, 0, 0}, "Description:"));
        detail.controls.push_back(
            multiLine({208, 1135, 5615, 52}, valueOf(item, &ItemRecord::description)));
        detail.controls.push_back(heading8({208, 1250, 0, 0}, "History:"));
        detail.controls.push_back(
            multiLine({219, 1479, 5615, 52}, valueOf(item, &ItemRecord::history)));
        // The header ends at 2350 (600 + 1750), short of the body's start at 2500; a taller header
        // would need the body moved down.
        ReportLayout layout =
            fullLayout({1000, 2500, 6000, 7198}, {1000, 600, 6000, 1750}, std::move(header));
        layout.details.push_back(std::move(detail));
        layout.continuation = continuedItem(item);
        return layout;
    };
    report.key = QStringLiteral("titlekeykey");
    report.filter = ItemFilter::live;
    return report;
}

ReportDefinition titleReviewReport(const FieldNames& names) {
    ReportDefinition report;
    report.layout = [names, item = PrintedItem(report.item)] {
        std::vector<Control> header =
            heading(names, {917, 281, 2979, 313}, 1, {3969, 313, 1260, 323});
        header.push_back(captionStrip({21, 802, 5979, 260}));
        header.push_back(captionLabel(names, 1, {52, 844, 0, 0}, arial(9, true)));
        header.push_back(captionLabel(names, 3, {3354, 844, 813, 198}, arial(9, true)));
        // With one row of captions the header ends at 1663 (600 + 1063), so the body can start
        // higher than in titleReport(), at 2000.
        ReportLayout layout =
            fullLayout({1000, 2000, 6000, 8000}, {1000, 600, 6000, 1063}, std::move(header));
        layout.details.push_back(
            Band{QStringLiteral("detail"),
                 QRect(0, 0, 0, 521),
                 {entryRule(),
                  Control::field({52, 52, 3271, 208}, QStringLiteral("@s45"),
                                 valueOf(item, &ItemRecord::title), arial(9, true)),
                  Control::field({3354, 52, 2635, 208}, QStringLiteral("@s35"),
                                 valueOf(item, &ItemRecord::room), arial(9)),
                  heading8({219, 250, 0, 0}, "Details:"),
                  multiLine({208, 427, 5646, 52}, valueOf(item, &ItemRecord::description))}});
        layout.continuation = continuedItem(item);
        return layout;
    };
    report.key = QStringLiteral("titlekeykey");
    report.filter = ItemFilter::live;
    return report;
}
