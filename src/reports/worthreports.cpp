/*
 * Builds the reports that list items by what WorthBook holds of them: warranties, last sighting,
 * status and appraisal. worthReport chooses a title, columns, a test and a sort number, and
 * listing turns them into the callbacks of a ReportDefinition. Those callbacks share one book,
 * which beforeWalk fills from the open item file, so it has to run before the filter, the rank or
 * a printed field looks anything up. Rows and printed items both find their entry by the item's
 * identity.
 */
#include "worthreports.h"

#include "itemfilters.h"
#include "printeditem.h"
#include "reportparts.h"

#include "platform/stdtime.h"
#include "platform/textorder.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"
#include "storage/itemworth.h"

#include <limits>
#include <memory>

namespace {
// Read once the item file is open, before the walk looks anything up.
using SharedBook = std::shared_ptr<WorthBook>;

// An item is known by its created date and time. The result must equal what identityOf gives for
// the same item, or the filter and the printed fields would look up different entries. The row
// holds 64-bit integers, narrowed here; std::get throws if a field holds another type.
ItemIdentity identityOfRow(const Row& row) {
    return {std::int32_t(std::get<std::int64_t>(row[ItemField::CreatedDate])),
            std::int32_t(std::get<std::int64_t>(row[ItemField::CreatedTime]))};
}

// Day 0 stands for no date and prints as blank.
QString dayText(std::int32_t day) {
    return day == 0 ? QString() : StdTime::dateText(day);
}

// One column: its heading and what it prints of the item printed and its row.
struct Column {
    QString heading; // a caption number's name when caption is set
    // The layout tests this number and not the heading, so a column with an empty heading and
    // caption 0 prints no heading text.
    int caption = 0;
    int x;
    int width;
    std::function<QString(const ItemRecord&, const WorthRow&)> text;
    bool bold = false;
};

// Takes its text from the item record, not the book; caption 1 makes the heading come from the
// field names.
Column itemColumn(int x, int width) {
    return {{}, 1, x, width, [](const ItemRecord& item, const WorthRow&) {
                return item.title.trimmed();
            }};
}

Column roomColumn(int x, int width) {
    return {{}, 3, x, width, [](const ItemRecord& item, const WorthRow&) {
                return item.room.trimmed();
            }};
}

// A column of what the row alone gives.
template <typename Text>
Column worthColumn(const char* heading, int x, int width, Text text, bool bold = false) {
    // The text function is copied into the column, which outlives this call, and is wrapped so
    // that it needs only the row.
    return {QString::fromLatin1(heading),
            0,
            x,
            width,
            [text](const ItemRecord&, const WorthRow& w) { return text(w); },
            bold};
}

struct Listing {
    QString title;
    std::vector<Column> columns;
    std::function<bool(const WorthRow&)> wanted;
    std::function<std::int64_t(const WorthRow&)> rank;
};

// Each callback runs after this function has returned, so it keeps its own copies of what it needs
// from l and a shared pointer to the book. Copying the pointer rather than the book is what lets
// the filter see what beforeWalk read.
ReportDefinition listing(Listing l, const FieldNames& names) {
    ReportDefinition report;
    const SharedBook book = std::make_shared<WorthBook>();
    report.beforeWalk = [book](const KeyedFile& file) { *book = WorthBook::of(file); };
    // Rows that are not live are dropped before the book is asked about them.
    report.filter = [book, wanted = l.wanted](const Row& row) {
        return ItemFilter::live(row) && wanted(book->of(identityOfRow(row)));
    };
    report.rank = [book, rank = l.rank](const Row& row) {
        return rank(book->of(identityOfRow(row)));
    };
    // A column's width also sets its text picture, one character for every 50 units: 1100 gives
    // @s22, and 1040 gives @s20 because the division drops the rest.
    report.layout = [l, names, book, item = PrintedItem(report.item)] {
        ReportLayout layout;
        layout.body = QRect(1000, 1700, 6000, 8200);
        std::vector<Control> header;
        header.push_back(Control::label({0, 150, 6000, 320}, l.title, arial(16, true)));
        header.push_back(captionStrip({10, 620, 5979, 260}));
        for (const Column& c : l.columns)
            header.push_back(
                c.caption ? captionLabel(names, c.caption, {c.x, 660, 0, 0}, arial(9, true))
                          : Control::label({c.x, 660, c.width, 198}, c.heading, arial(9, true)));
        layout.header = Band{{}, QRect(1000, 600, 6000, 950), std::move(header)};
        layout.footer = pageFooter();
        Band detail{QStringLiteral("detail"), QRect(0, 0, 0, 240), {entryRule()}};
        for (const Column& c : l.columns)
            detail.controls.push_back(Control::field(
                {c.x, 52, c.width, 198}, QStringLiteral("@s%1").arg(c.width / 50),
                [book, item, text = c.text] {
                    // Looked up when the field is printed, so it follows whatever item holds at
                    // that moment.
                    return FieldValue(text(*item, book->of(identityOf(*item))));
                },
                arial(9, c.bold)));
        layout.details.push_back(std::move(detail));
        return layout;
    };
    return report;
}

} // namespace

ReportDefinition worthReport(WorthReport which, const FieldNames& names, long notSeenSince,
                             const QString& room) {
    switch (which) {
    case WorthReport::Warranties: {
        // Read once, so every row is judged by the same day even if the printing runs past
        // midnight.
        const long today = StdTime::today();
        return listing({QStringLiteral("Warranties"),
                        {worthColumn(
                             "Warranty Ends", 52, 1100,
                             [](const WorthRow& w) { return dayText(w.warrantyEnds); }, true),
                         worthColumn(
                             "", 1160, 800,
                             [today](const WorthRow& w) {
                                 // A warranty that ends today is not yet marked; the mark starts
                                 // the day after.
                                 return w.warrantyEnds < today ? QStringLiteral("EXPIRED")
                                                               : QString();
                             },
                             true),
                         itemColumn(2000, 2200), roomColumn(4250, 1700)},
                        [](const WorthRow& w) { return w.warrantyEnds != 0; },
                        [](const WorthRow& w) { return std::int64_t(w.warrantyEnds); }},
                       names);
    }
    case WorthReport::NotSeen: {
        const QString title =
            room.isEmpty()
                ? QStringLiteral("Not Seen Since %1").arg(StdTime::dateText(notSeenSince))
                : QStringLiteral("Not Seen Since %1 in %2")
                      .arg(StdTime::dateText(notSeenSince), room);
        ReportDefinition report = listing(
            {title,
             {worthColumn(
                  "Last Seen", 52, 1100,
                  [](const WorthRow& w) {
                      // Tested before dayText, which would leave an item without a sighting blank.
                      return w.lastSeen == 0 ? QStringLiteral("never") : dayText(w.lastSeen);
                  },
                  true),
              itemColumn(1200, 2900), roomColumn(4150, 1800)},
             [notSeenSince](const WorthRow& w) {
                 // Never seen is 0, below any real day, so those items pass and get the lowest
                 // rank. An item seen on notSeenSince itself is left out, as are those gone.
                 return w.lastSeen < notSeenSince && !isGone(w.status);
             },
             [](const WorthRow& w) { return std::int64_t(w.lastSeen); }},
            names);
        // The capture copies the listing's filter before the assignment replaces it, so the new
        // filter calls the old one and not itself. Only the item's room is trimmed, so room must
        // come without blanks around it.
        if (!room.isEmpty())
            report.filter = [room, notSeen = report.filter](const Row& row) {
                return compareNoCase(std::get<QString>(row[ItemField::Room]).trimmed(), room) ==
                           0 &&
                       notSeen(row);
            };
        return report;
    }
    case WorthReport::Gone: {
        ReportDefinition report = listing(
            {QStringLiteral("Items Gone"),
             {worthColumn(
                  "Status", 52, 1000, [](const WorthRow& w) { return statusName(w.status); }, true),
              worthColumn("Since", 1100, 900,
                          [](const WorthRow& w) { return dayText(w.statusDate); }),
              itemColumn(2050, 1900), roomColumn(4000, 900),
              worthColumn("Note", 4950, 1040, [](const WorthRow& w) { return w.statusNote; })},
             [](const WorthRow& w) { return isGone(w.status); },
             [](const WorthRow& w) {
                 // Status fills the upper half and the date the lower, so status decides first and
                 // the date only within one status. Status 2 on day 80000 gives 2 * 4294967296 +
                 // 80000 = 8590014592, below anything of status 3.
                 return std::int64_t(w.status) * (std::int64_t(1) << 32) + w.statusDate;
             }},
            names);
        // The other reports leave showGone at its default; this one lists nothing but gone items.
        report.showGone = true;
        return report;
    }
    case WorthReport::Appraisals:
        return listing(
            {QStringLiteral("Appraisals"),
             {worthColumn(
                  "Appraised On", 52, 1100,
                  [](const WorthRow& w) { return dayText(w.appraisalDate); }, true),
              worthColumn("Appraised Value", 1200, 1200,
                          [](const WorthRow& w) {
                              // No value prints as blank, not as a zero amount.
                              return w.appraisedValue.isZero() ? QString()
                                                               : w.appraisedValue.toCurrencyText();
                          }),
              worthColumn("Appraiser", 2450, 1300, [](const WorthRow& w) { return w.appraiser; }),
              itemColumn(3800, 2190)},
             [](const WorthRow& w) {
                 // Any one of the three is enough, so an item with just an appraiser is listed;
                 // without a date it ranks as 0.
                 return w.appraisalDate != 0 || !w.appraisedValue.isZero() ||
                        !w.appraiser.isEmpty();
             },
             [](const WorthRow& w) { return std::int64_t(w.appraisalDate); }},
            names);
    }
    // Reached only with a value outside the enumeration; the definition is then empty.
    return {};
}
