/*
 * Builds a schedule of claimed items in two forms: a paged landscape report with optional photos,
 * and a CSV file. Both pick items through claimed() and turn each into texts through claimLine(),
 * so they share one set of columns. The report is a set of callbacks around one shared Claim: item
 * numbers and worth are read before the filter and rank consult them, the layout zeroes the
 * totals, and each printed item then sets the current line and adds to the totals. The bands hold
 * no values of their own but read the Claim as they print. The CSV path gathers its lines first,
 * sorts them by item number and replaces the target in one step.
 */
#include "lossclaim.h"

#include "itemfilters.h"
#include "printeditem.h"
#include "reportparts.h"

#include "platform/csv/csvwriter.h"
#include "platform/replacefile.h"
#include "platform/report/picture.h"
#include "platform/stdtime.h"
#include "platform/textorder.h"
#include "platform/ui/imageloader.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"
#include "storage/inventory.h"
#include "storage/itemnumbers.h"
#include "storage/itemworth.h"
#include "storage/liveitems.h"

#include <QDate>
#include <algorithm>
#include <memory>

namespace {
constexpr int bodyWidth = 10000; // landscape, within A4's height and Letter's width
constexpr int photoSide = 1200;

// Where each column of the schedule stands, in the order of the headings.
struct ColumnPlace {
    int x;
    int width;
    Align align = Align::Left;
};
// Order and count must match claimHeadings() and claimLine(), since all three are indexed by the
// same column number. Neighbours stand 50 apart, and the last column ends at 8950 + 1050 = 10000,
// exactly bodyWidth.
const ColumnPlace places[] = {
    {0, 850},
    {900, 1700},
    {2650, 850},
    {3550, 850},
    {4450, 1150},
    {5650, 550, Align::Right},
    {6250, 650},
    {6950, 900},
    {7900, 1000, Align::Right},
    {8950, 1050, Align::Right},
};
// Index of the purchase price in places, the headings and the line's texts; inserting a column
// before it means changing this and replacementColumn too.
constexpr int priceColumn = 8;
constexpr int replacementColumn = 9;

// A zero amount prints as a blank cell in an item's line. The CSV totals don't go through here, so
// a zero total is still written there as a number.
QString amountText(Amount a) {
    return a.isZero() ? QString() : a.toPlainText();
}

// Joins the two created fields into the key used to look up an item's number and worth. Both cells
// must hold 64-bit integers, as std::get throws for another type.
ItemIdentity identityOfRow(const Row& row) {
    return {std::int32_t(std::get<std::int64_t>(row[ItemField::CreatedDate])),
            std::int32_t(std::get<std::int64_t>(row[ItemField::CreatedTime]))};
}

// An item chosen by its number is claimed whatever its status; of a room, the items lost,
// stolen or damaged are claimed with the others, but not those sold, given or thrown away.
bool claimed(const ClaimChoices& choices, std::int64_t number, const QString& room, int status) {
    // A number of zero or less never matches the chosen list, so an unnumbered item can be claimed
    // only through its room.
    if (number > 0 &&
        std::find(choices.items.begin(), choices.items.end(), number) != choices.items.end())
        return true;
    // Reached only when the item was not chosen by number. With item 12 sold and its room chosen,
    // it is left out; with 12 itself chosen, the test above has already accepted it.
    const bool parted = status == ItemStatus::Sold || status == ItemStatus::GivenAway ||
                        status == ItemStatus::ThrownAway;
    return !parted && std::any_of(choices.rooms.begin(), choices.rooms.end(),
                                  [&](const QString& r) { return compareNoCase(r, room) == 0; });
}

// What the pages look up beside the items, and the totals as the lines print.
struct Claim {
    // One instance is held by shared pointer in every callback and band that needs it, so it lives
    // as long as any of them. The fields for the current item are overwritten for each item, and
    // must be set before the band that reads them is printed.
    ClaimChoices choices;
    std::vector<NumberedItem> numbers;
    WorthBook worth;
    QString owner;
    QString problem;
    QStringList line; // the line printing now
    PhotoSource photo;
    // The count and both sums start again in the layout callback, so a further run doesn't add to
    // the totals of the one before.
    std::int64_t items = 0;
    Amount price;
    Amount replacement;
};

// The item's main photo, else the picture its photo field names; none for neither.
PhotoSource photoOfItem(Inventory& inventory, const ItemRecord& item) {
    // The size is found now and the picture is loaded later, at the pixel size asked for. The
    // loaders therefore capture their paths by value, as they outlive this call. If the documents
    // can't be listed, the item's photo field is tried instead.
    std::vector<Document> documents;
    const QString itemFile = inventory.items.name();
    if (inventory.documents().list(identityOf(item), documents).isEmpty())
        for (const Document& d : documents)
            if (d.kind == DocumentKind::Photo && d.mainPhoto) {
                const QString path = storedFileOf(itemFile, d.hash);
                const QSize size = imageSize(path);
                // A photo that is named but can't be used gets a 1 by 1 size and a null image. The
                // size isn't empty, so printItem still prints the photo band, unlike for an item
                // with no photo at all.
                if (!checkStoredFile(itemFile, d).isEmpty() || size.isEmpty())
                    return {QSize(1, 1), [](QSize) { return QImage(); }};
                // The stored file is checked again at load time, because it may have changed since
                // it was measured.
                return {size, [itemFile, d, path](QSize pixels) {
                            return checkStoredFile(itemFile, d).isEmpty() ? loadImage(path, pixels)
                                                                          : QImage();
                        }};
            }
    if (item.photoFile.isBlank())
        return {};
    const QString path = inventory.photoFileOf(item.photoFile.trimmed());
    const QSize size = imageSize(path);
    if (size.isEmpty())
        return {QSize(1, 1), [](QSize) { return QImage(); }};
    return {size, [path](QSize pixels) { return loadImage(path, pixels); }};
}

Band headsBand() {
    std::vector<Control> controls{
        Control::box({0, 0, bodyWidth, 260}, Qt::black, QColor(255, 255, 128))};
    // Each text is inset 30 from its column's left edge and keeps the right edge: column 1 runs
    // from 930 to 2600, where the column itself runs from 900 to 2600. lineBand uses the same
    // inset, so headings and values line up.
    for (std::size_t i = 0; i < std::size(places); ++i)
        controls.push_back(Control::label({places[i].x + 30, 30, places[i].width - 30, 200},
                                          claimHeadings()[qsizetype(i)], arial(8, true),
                                          places[i].align));
    return Band{QStringLiteral("heads"), QRect(0, 0, 0, 300), std::move(controls)};
}

Band lineBand(const std::shared_ptr<Claim>& claim) {
    std::vector<Control> controls{
        Control::line({10, 10, bodyWidth - 20, 0}, QColor(160, 160, 160))};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        // The text is fetched when the band prints, not when it is built, so one band serves all
        // items. value() gives an empty string for an index past the end, as before the first line
        // is set.
        Control c = Control::field(
            {places[i].x + 30, 40, places[i].width - 30, 180}, {},
            [claim, i] { return FieldValue(claim->line.value(qsizetype(i))); }, arial(8),
            places[i].align);
        // Description and Where Bought wrap; the other columns use Fit::Whole.
        c.fit = i == 1 || i == 7 ? Fit::Wrap : Fit::Whole;
        controls.push_back(std::move(c));
    }
    return Band{QStringLiteral("line"), QRect(0, 0, 0, 260), std::move(controls)};
}

// The photo starts at the left edge of the description text, and the band is 100 taller than the
// photo to leave a gap below it.
Band photoBand(const std::shared_ptr<Claim>& claim) {
    return Band{QStringLiteral("photo"),
                QRect(0, 0, 0, photoSide + 100),
                {Control::photoBox({places[1].x + 30, 0, photoSide, photoSide},
                                   [claim] { return claim->photo; })}};
}

Band totalsBand(const std::shared_ptr<Claim>& claim) {
    // Takes a pointer to the member rather than its value, because the sums are still zero when
    // the layout builds this band. The amount is passed in hundredths to suit the two decimals of
    // the field's format.
    const auto amount = [claim](int column, Amount Claim::*total) {
        return Control::field(
            {places[column].x + 30, 60, places[column].width - 30, 200}, QStringLiteral("N$11.2"),
            [claim, total] { return FieldValue(((*claim).*total).hundredths()); }, arial(9, true),
            Align::Right);
    };
    return Band{QStringLiteral("totals"),
                QRect(0, 0, 0, 320),
                {Control::line({0, 20, bodyWidth, 0}),
                 Control::field(
                     {places[0].x + 30, 60, 5000, 200}, {},
                     [claim] {
                         return FieldValue(QStringLiteral("Total of %1 item(s)").arg(claim->items));
                     },
                     arial(9, true)),
                 amount(priceColumn, &Claim::price),
                 amount(replacementColumn, &Claim::replacement)}};
}
} // namespace

// Serves both the printed headings and the first row of the CSV, whose column count also comes
// from its size.
const QStringList& claimHeadings() {
    static const QStringList headings{QStringLiteral("Item Number"),
                                      QStringLiteral("Description"),
                                      QStringLiteral("Brand"),
                                      QStringLiteral("Model"),
                                      QStringLiteral("Serial"),
                                      QStringLiteral("Quantity"),
                                      QStringLiteral("Age"),
                                      QStringLiteral("Where Bought"),
                                      QStringLiteral("Purchase Price"),
                                      QStringLiteral("Replacement Cost")};
    return headings;
}

// Gives the age in whole years and months, or an empty string when the date is blank, unreadable,
// zero or later than today. An item bought today gives "0 y 0 m".
QString ageOf(const QString& buyDate, long today) {
    const QString typed = buyDate.trimmed();
    // The text is tried as a day number first, and dayOfText() is asked only when that gives
    // nothing or zero.
    std::optional<long> day = dayNumber(FieldValue(typed));
    if (!day || *day == 0) {
        const std::optional<std::int32_t> d = dayOfText(typed);
        day = d ? std::optional<long>(*d) : std::nullopt;
    }
    if (typed.isEmpty() || !day || *day == 0 || *day > today)
        return {};
    const QDate bought = StdTime::date(*day), now = StdTime::date(today);
    // Bought 20 March 2020 and seen on 10 May 2023: 3 * 12 + 5 - 3 = 38 months, less one as the
    // 20th hasn't come round yet, so 37, shown as "3 y 1 m".
    int months = (now.year() - bought.year()) * 12 + now.month() - bought.month();
    if (now.day() < bought.day())
        --months;
    return QStringLiteral("%1 y %2 m").arg(months / 12).arg(months % 12);
}

// The texts must stay in the order of claimHeadings(). Quantity is passed on as typed and doesn't
// multiply either amount.
QStringList claimLine(const ItemRecord& item, std::int64_t number, const WorthRow& worth,
                      long today) {
    return {itemNumberText(number),
            item.title.trimmed(),
            item.brand.trimmed(),
            item.model.trimmed(),
            item.serial.trimmed(),
            item.quantity.trimmed(),
            ageOf(item.buyDate.text(), today),
            item.store.trimmed(),
            amountText(item.buyPrice),
            amountText(worth.replacementCost)};
}

// The callbacks keep a reference to the inventory, so it must outlive the returned report; the
// choices are copied into the Claim.
ReportDefinition lossClaim(const ClaimChoices& choices, const FieldNames&, Inventory& inventory) {
    auto claim = std::make_shared<Claim>();
    claim->choices = choices;
    ReportDefinition report;
    report.caption = QStringLiteral("Generating Loss Claim");
    // What was lost or stolen is what a claim is for.
    report.showGone = true;
    // Must run before the filter and rank, which look up each row in the numbers and worth filled
    // here. A failure of the numbers' read is put back only after the worth has been read, since
    // that second read would otherwise replace it.
    report.beforeWalk = [claim](const KeyedFile& file) {
        ItemNumbersRead read = readItemNumbers(file);
        claim->numbers = std::move(read.numbers);
        claim->worth = WorthBook::of(file);
        // The run tells a failure from the error state, as the worth's read leaves it.
        if (!read.outcome)
            KeptError(read.outcome.code(), read.outcome.reason(), read.outcome.reasonCode())
                .restore();
    };
    report.filter = [claim](const Row& row) {
        if (!ItemFilter::liveWith(ItemField::Title)(row))
            return false;
        const QString room = std::get<QString>(row[ItemField::Room]).trimmed();
        const ItemIdentity item = identityOfRow(row);
        return claimed(claim->choices, numberIn(claim->numbers, item), room,
                       claim->worth.of(item).status);
    };
    // Ranks by item number, the same key the CSV lines are sorted on.
    report.rank = [claim](const Row& row) { return numberIn(claim->numbers, identityOfRow(row)); };
    report.layout = [claim, &inventory] {
        claim->items = 0;
        claim->price = {};
        claim->replacement = {};
        claim->owner = inventory.household().household.owner.trimmed();
        // Clears what the household read may have left in the error state, so that a problem with
        // the owner's name isn't taken for a failure of the run.
        clearError();
        ReportLayout layout;
        layout.landscape = true;
        // The body runs from 1250 to 7500, between the header, which ends at 1200, and the footer,
        // which starts at 7600. Changing one height means checking the others.
        layout.body = QRect(500, 1250, bodyWidth, 6250);
        layout.header = Band{
            {},
            QRect(500, 400, bodyWidth, 800),
            {Control::label({0, 0, 6000, 360}, QStringLiteral("Loss Claim Schedule"),
                            arial(16, true)),
             Control::field(
                 {0, 400, 6000, 220}, {}, [claim] { return FieldValue(claim->owner); }, arial(10)),
             Control::field(
                 {6000, 400, 4000, 220}, {},
                 [] {
                     return FieldValue(QStringLiteral("Printed ") +
                                       StdTime::dateText(StdTime::today()));
                 },
                 arial(10), Align::Right)}};
        layout.footer = Band{{},
                             QRect(500, 7600, bodyWidth, 200),
                             {Control::line({0, 0, bodyWidth, 0}),
                              Control::pageOfPages({7000, 30, 3000, 190}, arial(8))}};
        layout.details = {headsBand(), lineBand(claim), photoBand(claim), totalsBand(claim)};
        return layout;
    };
    report.opening = [](Report& r) {
        r.printKeptWithNext(QStringLiteral("heads"));
        r.repeatOnEachPage(QStringLiteral("heads"));
        return true;
    };
    // Sets the line and photo in the Claim before printing their bands, which read them from
    // there. The line and its photo form one entry. The sums use the amounts themselves, not the
    // printed texts, in which zero is blank.
    report.printItem = [claim, &inventory, item = PrintedItem(report.item)](Report& r) {
        const ItemRecord& printed = *item;
        const WorthRow worth = claim->worth.of(identityOf(printed));
        claim->line = claimLine(printed, numberIn(claim->numbers, identityOf(printed)), worth,
                                StdTime::today());
        ++claim->items;
        claim->price += printed.buyPrice;
        claim->replacement += worth.replacementCost;
        r.beginEntry();
        r.print(QStringLiteral("line"));
        if (claim->choices.photos) {
            claim->photo = photoOfItem(inventory, printed);
            if (!claim->photo.size.isEmpty())
                r.print(QStringLiteral("photo"));
        }
        r.endEntry();
    };
    report.closing = [](Report& r) {
        // The headings stop repeating before the totals print, so totals that fall on a new page
        // don't stand under column headings with no items.
        r.repeatOnEachPage({});
        r.print(QStringLiteral("totals"));
    };
    return report;
}

// Choices of photos have no effect here. When no item matches, the file still gets its headings
// and a totals row reading "0 item(s)".
Result writeClaimSpreadsheet(const QString& itemFile, const ClaimChoices& choices,
                             const QString& target) {
    struct Line {
        std::int64_t number;
        QStringList texts;
    };
    std::vector<Line> lines;
    Amount price, replacement;
    // Taken once, so every age in the file is counted to the same day even if midnight passes
    // during the read.
    const long today = StdTime::today();
    const Result read = readLiveItems(
        itemFile, [&](const ItemRecord& item, std::int64_t number, const WorthRow& worth) {
            if (!claimed(choices, number, item.room.trimmed(), worth.status))
                return;
            lines.push_back({number, claimLine(item, number, worth, today)});
            price += item.buyPrice;
            replacement += worth.replacementCost;
        });
    // A failed read returns before the target is touched, so an existing file there stays as it
    // was.
    if (!read)
        return read;
    // Being stable, the sort leaves lines with equal numbers in the order they were read.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.number < b.number; });
    const CsvColumns columns(std::size_t(claimHeadings().size()), CsvColumn{});
    const auto csv = [&](const QStringList& texts) {
        return csvLine(Row(texts.begin(), texts.end()), columns);
    };
    QByteArray text = csv(claimHeadings());
    for (const Line& line : lines)
        text += csv(line.texts);
    // Starts with one empty text per heading, so the row has the full width and the indexed
    // assignments below stay in range.
    QStringList totals(claimHeadings().size());
    totals[0] = QStringLiteral("Total");
    totals[1] = QStringLiteral("%1 item(s)").arg(lines.size());
    totals[priceColumn] = price.toPlainText();
    totals[replacementColumn] = replacement.toPlainText();
    text += csv(totals);
    if (!replaceFileWithBytes(target, text, {itemFile}))
        return Result::fromErrorState(target);
    return {};
}
