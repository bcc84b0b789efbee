/*
 * Builds the definition of each short listing report: its layout, sort key and row filter, plus a
 * rank or totals where a report needs them. shortReport is the entry point and hands the request
 * to a one-line, two-line, title-only or value builder. The layout is stored as a closure, so the
 * bands are built only when it is called, and their fields are bound to the definition's item.
 * Most two-line reports differ only by their row in a static table. The value report wraps the
 * two-line one and shares running sums between its layout and its print steps.
 */
#include "itemfilters.h"
#include "printeditem.h"
#include "reportdeclarations.h"
#include "reportparts.h"

#include "platform/amount.h"
#include "platform/report/picture.h"
#include "storage/fieldnames.h"
#include "storage/itemrecord.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace {
// The rectangle is x, y, width, height, so the body ends at 2000 + 8000 = 10000. The footers set
// in this code start there or just below, at 10000 or 10005; changing the body height means moving
// them too.
const QRect body(1000, 2000, 6000, 8000);
const QString amountPicture = QStringLiteral("N$11.2B");

// Gives the parts common to the listings and leaves details empty, so the caller has to add its
// own bands. The header shares the body's left edge 1000 and width 6000, which keeps captions and
// entry fields on the same horizontal scale.
ReportLayout listingLayout(int headerHeight, std::vector<Control> header,
                           Band footer = pageFooter()) {
    ReportLayout layout;
    layout.body = body;
    layout.header = Band{{}, QRect(1000, 600, 6000, headerHeight), std::move(header)};
    layout.footer = std::move(footer);
    return layout;
}

// A field on line 1 of a two-line entry.
struct LineField {
    int caption = 0; // the field number naming it in the strip; 0: not named there
    ItemValue value;
    QRect rect;
    QString picture;
    bool bold = false;
};

// An entry of two lines: the sort field and a second field, then title and room.
struct TwoLineReport {
    // Used only to find the row. The enumerator does not tell which field is printed: Rating sorts
    // on Store, Media on Model, Label on Insured and Location on Brand.
    ShortReport which;
    // Goes to report.key, while sortedField goes to the filter. Nothing here ties the two
    // together, so a new row has to set both for the same field.
    QString key;
    int sortedField; // ItemField
    // Names the sort field twice, in the heading text and above the left column of the strip. That
    // is why the caption number inside left is never read and stays 0 in the table.
    int sortCaption;
    QRect headingText;
    QRect captionAt;
    LineField left;
    std::optional<LineField> right;
    QString headingWords = QStringLiteral("Trovella sorted by -");
    // With the default, the strip runs from 21 to 21 + 5979 = 6000, the full width of the header
    // band.
    int stripX = 21;
    int leftX = 63;
    int rightX = 3344;
    int titleWidth = 3146;
    QRect footer = {1000, 10005, 6000, 167};
};

// The strip covers y 813 to 813 + 521 = 1334 and carries two rows of captions that mirror the two
// lines of an entry: sort field and second field near 870, title and room at 1104.
std::vector<Control> twoLineHeader(const TwoLineReport& r, const FieldNames& names) {
    std::vector<Control> header =
        heading(names, r.headingText, r.sortCaption, r.captionAt, r.headingWords);
    const ReportFont font = arial(9, true);
    header.push_back(captionStrip({r.stripX, 813, 5979, 521}));
    header.push_back(captionLabel(names, r.sortCaption, {r.leftX, 875, 0, 0}, font));
    // The caption stands at a fixed 3344, not at rightX, matching the x of the second fields in
    // the table. Only the Category row moves rightX, and it has no second field.
    if (r.right && r.right->caption)
        header.push_back(captionLabel(names, r.right->caption, {3344, 865, 0, 0}, font));
    header.push_back(captionLabel(names, 1, {r.leftX, 1104, 0, 0}, font));
    header.push_back(captionLabel(names, 3, {r.rightX, 1104, 0, 0}, font));
    return header;
}

// Captions and fields take leftX and rightX from the same row, so the second line stays under its
// captions when a row shifts them.
Band twoLineDetail(const TwoLineReport& r, const PrintedItem& item) {
    Band detail{QStringLiteral("detail"), QRect(0, 0, 0, 469), {entryRule()}};
    // A missing second field becomes a null pointer and is skipped, so one loop serves both kinds
    // of entry.
    for (const LineField* f : {&r.left, r.right ? &*r.right : nullptr})
        if (f)
            detail.controls.push_back(
                Control::field(f->rect, f->picture, valueOf(item, f->value), arial(9, f->bold)));
    // titleWidth has to end before rightX: by default 63 + 3146 = 3209 against 3344, and for
    // Category 52 + 3271 = 3323 against 3354.
    detail.controls.push_back(Control::field({r.leftX, 281, r.titleWidth, 208},
                                             QStringLiteral("@s45"),
                                             valueOf(item, &ItemRecord::title), arial(9)));
    detail.controls.push_back(Control::field({r.rightX, 281, 2688, 208}, QStringLiteral("@s35"),
                                             valueOf(item, &ItemRecord::room), arial(9)));
    return detail;
}

ReportDefinition twoLine(const TwoLineReport& r, const FieldNames& names) {
    ReportDefinition report;
    // The row, the names and the item handle are captured by value because the closure runs after
    // this function has returned. Captions therefore show the field names as they were when the
    // definition was made.
    report.layout = [r, names, item = PrintedItem(report.item)] {
        ReportLayout layout = listingLayout(1406, twoLineHeader(r, names), pageFooter(r.footer));
        layout.details.push_back(twoLineDetail(r, item));
        return layout;
    };
    report.key = r.key;
    report.filter = ItemFilter::liveWith(r.sortedField);
    return report;
}

// The second field shared by most two-line reports: caption 2 over the category, not bold. Only
// width and picture vary between them.
LineField category(int width, const QString& picture) {
    return {2, fieldOf(&ItemRecord::category), QRect(3344, 52, width, 198), picture};
}

// Built on the first call and kept for the rest of the program, so references into it stay valid.
// Designators must follow the member order of TwoLineReport, and members left out take the
// defaults given there.
const std::vector<TwoLineReport>& twoLineReports() {
    static const std::vector<TwoLineReport> reports = {
        {.which = ShortReport::Category,
         .key = "categorykey",
         .sortedField = ItemField::Category,
         .sortCaption = 2,
         .headingText = {833, 323, 3000, 0},
         .captionAt = {3854, 354, 1177, 0},
         .left = {0, fieldOf(&ItemRecord::category), {52, 73, 2333, 198}, "@s30", true},
         .right = std::nullopt,
         .headingWords = "Trovella  sorted by -",
         .leftX = 52,
         .rightX = 3354,
         .titleWidth = 3271},
        {.which = ShortReport::Rating,
         .key = "ratingkey",
         .sortedField = ItemField::Store,
         .sortCaption = 6,
         .headingText = {781, 271, 2979, 0},
         .captionAt = {3740, 292, 1188, 0},
         .left = {0, fieldOf(&ItemRecord::store), {63, 52, 2531, 198}, "@s30", true},
         .right = category(2573, "@s80")},
        {.which = ShortReport::Date,
         .key = "copydatekey",
         .sortedField = ItemField::Warranty,
         .sortCaption = 10,
         .headingText = {604, 302, 3021, 0},
         .captionAt = {3594, 313, 1948, 0},
         .left = {0, fieldOf(&ItemRecord::warranty), {63, 52, 3115, 198}, "@s50", true},
         .right = category(2573, "@s80")},
        {.which = ShortReport::Media,
         .key = "mediakey",
         .sortedField = ItemField::Model,
         .sortCaption = 5,
         .headingText = {781, 240, 2990, 0},
         .captionAt = {3813, 260, 1208, 0},
         .left = {0, fieldOf(&ItemRecord::model), {63, 52, 3156, 198}, "@s80", true},
         .right = category(2333, "@s30")},
        {.which = ShortReport::Label,
         .key = "labelkey",
         .sortedField = ItemField::Insured,
         .sortCaption = 9,
         .headingText = {948, 313, 2990, 0},
         .captionAt = {3938, 333, 1198, 0},
         .left = {0, fieldOf(&ItemRecord::insured), {63, 52, 3177, 198}, "@s35", true},
         .right = category(2333, "@s30")},
        {.which = ShortReport::Location,
         .key = "locationkey",
         .sortedField = ItemField::Brand,
         .sortCaption = 4,
         .headingText = {833, 302, 2990, 0},
         .captionAt = {3823, 323, 1188, 0},
         .left = {0, fieldOf(&ItemRecord::brand), {63, 52, 3125, 198}, "@s80", true},
         .right = category(2552, "@s80")},
        {.which = ShortReport::LendDate,
         .key = "lenddatekey",
         .sortedField = ItemField::BuyDate,
         .sortCaption = 16,
         .headingText = {802, 344, 3000, 0},
         .captionAt = {3792, 365, 1188, 0},
         .left = {0, fieldOf(&ItemRecord::buyDate), {73, 73, 0, 198}, "D2"},
         .right = LineField{15, fieldOf(&ItemRecord::location), {3344, 83, 2531, 198}, "@s50"}},
        {.which = ShortReport::Custom1,
         .key = "custom1key",
         .sortedField = ItemField::Custom1,
         .sortCaption = 17,
         .headingText = {927, 271, 3031, 0},
         .captionAt = {3938, 292, 1208, 0},
         .left = {0, fieldOf(&ItemRecord::custom1), {63, 52, 2719, 198}, "@s35", true},
         .right = category(2333, "@s30")},
        {.which = ShortReport::Custom2,
         .key = "custom2key",
         .sortedField = ItemField::Custom2,
         .sortCaption = 18,
         .headingText = {938, 344, 3031, 0},
         .captionAt = {3958, 354, 1198, 0},
         .left = {0, fieldOf(&ItemRecord::custom2), {63, 52, 2719, 198}, "@s35", true},
         .right = category(2333, "@s30"),
         .stripX = 10},
        {.which = ShortReport::Value,
         .key = "valuekey",
         .sortedField = ItemField::Value,
         .sortCaption = 8,
         .headingText = {885, 323, 2969, 0},
         .captionAt = {3917, 333, 1188, 0},
         .left = {0, fieldOf(&ItemRecord::value), {63, 52, 2719, 198}, amountPicture, true},
         .right =
             LineField{14, fieldOf(&ItemRecord::buyPrice), {3344, 52, 2333, 198}, amountPicture},
         .footer = {1000, 10000, 6000, 198}},
    };
    return reports;
}

// The report asked for must have a row, since the search result is dereferenced without a check
// for the end. Title, Artist and TitleList have none; shortReport deals with them before it gets
// here.
const TwoLineReport& twoLineReport(ShortReport which) {
    const auto& reports = twoLineReports();
    return *std::find_if(reports.begin(), reports.end(),
                         [which](const TwoLineReport& r) { return r.which == which; });
}

// The value report sums what its entries print and ends with the two totals.
ReportDefinition valueReport(const FieldNames& names) {
    struct Totals {
        Amount value;
        Amount buyPrice;
    };
    // Held by shared pointer because the layout, the total fields and printItem all outlive this
    // call and must see the same sums.
    auto totals = std::make_shared<Totals>();
    ReportDefinition report = twoLine(twoLineReport(ShortReport::Value), names);
    // The capture copies the two-line layout before the assignment replaces it, so entries()
    // builds the ordinary bands and does not call itself. Clearing the sums here makes each build
    // of the layout start from zero, so a repeated run does not add to the previous one.
    report.layout = [totals, entries = report.layout] {
        *totals = {};
        ReportLayout layout = entries();
        const ReportFont font = arial(9, true);
        const QString picture = QStringLiteral("N$12.2B");
        // Both amounts end at the same right edge, 4854 + 854 = 5708 and 4729 + 979 = 5708, so
        // right alignment lines them up. Their values come from lambdas that read the sums when
        // called, not while the band is being built, when they are still zero.
        layout.details.push_back(Band{
            QStringLiteral("totals"),
            QRect(0, 0, 0, 510),
            {Control::label({3260, 94, 1469, 208}, QStringLiteral("Total Value of Collection:"),
                            font),
             Control::field(
                 {4854, 94, 854, 167}, picture,
                 [totals] { return FieldValue(totals->value.hundredths()); }, font, Align::Right),
             Control::label({2677, 240, 2052, 198},
                            QStringLiteral("Total Purchase Price of Collection:"), font),
             Control::field(
                 {4729, 240, 979, 198}, picture,
                 [totals] { return FieldValue(totals->buyPrice.hundredths()); }, font,
                 Align::Right)}});
        return layout;
    };
    // Adds the current item to the sums and then prints its entry, so only items that reach this
    // step count. The band is found by name, which must stay the one twoLineDetail gives it.
    report.printItem = [totals, item = PrintedItem(report.item)](Report& r) {
        totals->value += item->value;
        totals->buyPrice += item->buyPrice;
        r.print(QStringLiteral("detail"));
    };
    // The totals band is printed here and not with the entries, because the sums are complete only
    // after the last one.
    report.closing = [](Report& r) { r.print(QStringLiteral("totals")); };
    return report;
}

// A control of an entry, bound to the printed item as the layout is built.
using ItemControl = std::function<Control(const PrintedItem&)>;

// One line per entry: the sort field in bold, then the other of title and room.
struct OneLineReport {
    QString key;
    int sortedField; // ItemField
    int sortCaption;
    int otherCaption;
    QRect headingText;
    QRect captionAt;
    QRect strip;
    // One height for both captions. The sort caption's x is fixed at 52 in oneLine, so sortField's
    // rectangle should start there as well.
    int captionY;
    // Places the caption only; the field has its own rectangle. Keep the two equal, as with 3354
    // for Title and 2740 for Artist.
    int otherX;
    ItemControl sortField;
    ItemControl otherField;
};

ReportDefinition oneLine(const OneLineReport& r, const FieldNames& names) {
    ReportDefinition report;
    // Copying r matters here: shortReport passes a temporary, which is gone by the time the layout
    // is built.
    report.layout = [r, names, item = PrintedItem(report.item)] {
        std::vector<Control> header = heading(names, r.headingText, r.sortCaption, r.captionAt);
        header.push_back(captionStrip(r.strip));
        header.push_back(
            captionLabel(names, r.sortCaption, {52, r.captionY, 0, 0}, arial(9, true)));
        header.push_back(
            captionLabel(names, r.otherCaption, {r.otherX, r.captionY, 0, 0}, arial(9, true)));
        ReportLayout layout = listingLayout(1063, std::move(header));
        layout.details.push_back(Band{QStringLiteral("detail"),
                                      QRect(0, 0, 0, 240),
                                      {entryRule(), r.sortField(item), r.otherField(item)}});
        return layout;
    };
    report.key = r.key;
    report.filter = ItemFilter::liveWith(r.sortedField);
    return report;
}

// Returns a maker instead of a finished control, because the item to bind is known only inside
// oneLine. Position and weight are parameters so that the title can be either the bold sort field
// or the plain second one.
ItemControl titleField(QRect rect, bool bold) {
    return [rect, bold](const PrintedItem& item) {
        return Control::field(rect, QStringLiteral("@s45"), valueOf(item, &ItemRecord::title),
                              arial(9, bold));
    };
}
ItemControl roomField(QRect rect, bool bold) {
    return [rect, bold](const PrintedItem& item) {
        return Control::field(rect, QStringLiteral("@s35"), valueOf(item, &ItemRecord::room),
                              arial(9, bold));
    };
}

// Uses the same key as the Title report but prints the title alone, across nearly the full width:
// 52 + 5865 = 5917 of 6000.
ReportDefinition titleList(const FieldNames& names) {
    ReportDefinition report;
    report.layout = [names, item = PrintedItem(report.item)] {
        std::vector<Control> header = heading(names, {948, 125, 2969, 0}, 1, {3948, 125, 1188, 0});
        header.push_back(captionStrip({10, 521, 5979, 271}));
        header.push_back(captionLabel(names, 1, {63, 563, 0, 0}, arial(10)));
        ReportLayout layout = listingLayout(833, std::move(header));
        layout.details.push_back(
            Band{QStringLiteral("detail"),
                 QRect(0, 0, 0, 302),
                 {entryRule(),
                  Control::field({52, 63, 5865, 208}, QStringLiteral("@s100"),
                                 valueOf(item, &ItemRecord::title), arial(10, true, true))}});
        return layout;
    };
    report.key = QStringLiteral("titlekeykey");
    // Unlike the other listings, the filter is given no sort field.
    report.filter = ItemFilter::live;
    return report;
}
} // namespace

// Title and Artist are mirror images: the same two fields with the bold sort column on the left.
// An enumerator without a case of its own falls to the default and needs a row in twoLineReports.
ReportDefinition shortReport(ShortReport which, const FieldNames& names) {
    switch (which) {
    case ShortReport::Title:
        return oneLine({.key = "titlekeykey",
                        .sortedField = ItemField::Title,
                        .sortCaption = 1,
                        .otherCaption = 3,
                        .headingText = {1000, 292, 2948, 0},
                        .captionAt = {3958, 302, 1167, 0},
                        .strip = {21, 802, 5979, 260},
                        .captionY = 844,
                        .otherX = 3354,
                        .sortField = titleField({52, 52, 3271, 208}, true),
                        .otherField = roomField({3354, 52, 2688, 208}, false)},
                       names);
    case ShortReport::Artist:
        return oneLine({.key = "artistkeykey",
                        .sortedField = ItemField::Room,
                        .sortCaption = 3,
                        .otherCaption = 1,
                        .headingText = {875, 313, 2979, 0},
                        .captionAt = {3875, 333, 1219, 0},
                        .strip = {10, 844, 5979, 260},
                        .captionY = 875,
                        .otherX = 2740,
                        .sortField = roomField({52, 52, 2688, 208}, true),
                        .otherField = titleField({2740, 52, 3167, 208}, false)},
                       names);
    case ShortReport::Value:
        return valueReport(names);
    case ShortReport::LendDate: {
        ReportDefinition report = twoLine(twoLineReport(which), names);
        // Day numbers in date order, then every other stored text, as the key orders it.
        report.rank = [](const Row& row) {
            // For example, days 100 and 101 rank as 100 and 101, while a text for which dayNumber
            // gives nothing gets the largest 64-bit value and lands behind both. All such texts
            // share that rank, which leaves their order to the key.
            const std::optional<long> day = dayNumber(row[ItemField::BuyDate]);
            return day ? std::int64_t(*day) : std::numeric_limits<std::int64_t>::max();
        };
        return report;
    }
    case ShortReport::TitleList:
        return titleList(names);
    default:
        return twoLine(twoLineReport(which), names);
    }
}
