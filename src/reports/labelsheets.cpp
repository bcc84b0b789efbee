/*
 * Builds the label reports from the measures of each stock. A layout has a band for a plain label,
 * one for a blank cell and, where the label has room, one with a code; the report walks the live
 * items and prints one band for each item chosen. The opening comes first: it settles the choices,
 * reads the numbers the codes need and prints blank cells over the labels already used. A shared
 * SheetRun carries choices and numbers from there to the bands. SheetGeometry is in inches,
 * layouts are in thousandths and offsets in hundredths.
 */
#include "itemfilters.h"
#include "printeditem.h"
#include "qrcode.h"
#include "reportdeclarations.h"
#include "reportparts.h"
#include "startlabel.h"

#include "platform/modal.h"
#include "platform/report/reportfonts.h"
#include "platform/textorder.h"
#include "platform/ui/pageprinter.h"
#include "storage/documents.h"
#include "storage/inventory.h"
#include "storage/itemnumbers.h"

#include <algorithm>
#include <cmath>

namespace {
// One line of a label: a field at its place in the cell.
struct LabelLine {
    ItemValue value;
    QRect rect;
    // Goes into the field's picture: 45 becomes "@s45".
    int characters;
    Align align = Align::Left;
    Fit fit = Fit::Shrink;
};

// Where the labels lie on a stock's sheets, in inches, as the stock's maker gives them. The
// cells the report engine fills do not quite follow them.
struct SheetGeometry {
    QSizeF label;
    int columns;
    int rows;
    double top; // of the first label, from the paper's edges
    double left;
    // What it has over the label's size is the gap: on the 5160, 2.75 - 2.625 leaves 0.125 between
    // columns, and 1.0 - 1 leaves none between rows.
    QSizeF pitch; // from a label's top left corner to the next one's, across and down
};

// A stock is described twice: sheet says where the labels really lie, while area, cell and shift
// say where the report engine puts the contents. The lines count from the cell's corner moved by
// shift. A change to either description can push lines over a label's edge, so check it against
// insideEveryLabel.
struct Stock {
    const char* number; // the tool's name of the sheet and the key of its offset in the settings
    bool landscape;
    SheetGeometry sheet;
    // Left, top, width and height in thousandths. The whole cells that fit in the width give the
    // columns: 8500 / 2802 is 3 on the 5160.
    QRect area;
    QSize cell;
    QPoint shift = {}; // of the contents within the cell
    int points;
    std::vector<LabelLine> lines; // each at least 0.06" inside the sheet's label, in every cell
    // A roll's: the page is the one label, which the label printer prints to its edges.
    std::optional<QSize> page = {};
};

// A label of a roll, its size in millimetres as its maker gives it, across and down; the
// lines of `points` start at the top, a line's height apart.
Stock roll(const char* number, double width, double height, int points,
           std::vector<ItemValue> fields) {
    // A label of 89 by 28 mm is about 3.5039 by 1.1024 inches, so its page becomes 3504 by 1103;
    // rounding up keeps the page from cutting into the label.
    const QSizeF inches = QSizeF(width, height) / 25.4;
    // Whole thousandths of an inch that hold the label.
    const QSize page(int(std::ceil(inches.width() * 1000)), int(std::ceil(inches.height() * 1000)));
    Stock s{
        .number = number,
        .landscape = false,
        .sheet = {.label = inches, .columns = 1, .rows = 1, .top = 0, .left = 0, .pitch = inches},
        .area = QRect(QPoint(0, 0), page),
        .cell = page,
        .points = points,
        .lines = {},
        .page = page};
    // At 9 points a line is 198 high and the next starts 228 further down, so three lines start at
    // 100, 328 and 556 and end at 754.
    const int lineHeight = points * 22;
    for (std::size_t n = 0; n < fields.size(); ++n)
        s.lines.push_back(
            {.value = fields[n],
             .rect = {100, 100 + int(n) * (lineHeight + 30), page.width() - 200, lineHeight},
             .characters = n == 0 ? 45 : 80});
    return s;
}

const auto title = fieldOf(&ItemRecord::title);
const auto room = fieldOf(&ItemRecord::room);
const auto brand = fieldOf(&ItemRecord::brand);
const auto serial = fieldOf(&ItemRecord::serial);

// Builds a new Stock on each call. The switch has no default, so a compiler can warn of an
// enumerator without a case; a value outside the enumeration reaches Q_UNREACHABLE, which is
// undefined behaviour.
Stock stock(LabelStock which) {
    switch (which) {
    case LabelStock::Avery5160:
        // Cells step by 2802 but labels by 2750, so the label's left edge lies at 37.5, -14.5 and
        // -66.5 from the cell's in the three columns, and its right edge at 2662.5, 2610.5 and
        // 2558.5. Lines from 98 to 2498 therefore keep 60 clear in the first column on the left
        // and in the third on the right.
        return {.number = "5160",
                .landscape = false,
                .sheet = {.label = {2.625, 1},
                          .columns = 3,
                          .rows = 10,
                          .top = 0.5,
                          .left = 0.1875,
                          .pitch = {2.75, 1.0}},
                .area = {150, 500, 8500, 11000},
                .cell = {2802, 1000},
                .points = 9,
                .lines = {{.value = title, .rect = {98, 135, 2400, 198}, .characters = 45},
                          {.value = room, .rect = {98, 365, 2400, 198}, .characters = 80},
                          {.value = brand, .rect = {98, 698, 2400, 198}, .characters = 80}}};
    case LabelStock::AudioCassette5198:
        return {.number = "5198",
                .landscape = false,
                .sheet = {.label = {3.5, 1.667},
                          .columns = 2,
                          .rows = 6,
                          .top = 0.5,
                          .left = 0.5,
                          .pitch = {4.0, 1.667}},
                .area = {500, 500, 8500, 11000},
                .cell = {4000, 1667},
                .points = 9,
                .lines = {{.value = title, .rect = {73, 135, 3323, 198}, .characters = 45},
                          {.value = room, .rect = {73, 396, 3313, 198}, .characters = 80},
                          {.value = brand, .rect = {73, 1354, 3302, 198}, .characters = 80}}};
    case LabelStock::BusinessCards5371:
        return {.number = "5371",
                .landscape = false,
                .sheet = {.label = {3.5, 2},
                          .columns = 2,
                          .rows = 5,
                          .top = 0.5,
                          .left = 0.75,
                          .pitch = {3.5, 2.0}},
                .area = {750, 500, 8500, 11000},
                .cell = {3500, 2000},
                .shift = {10, 10},
                .points = 9,
                .lines = {{.value = title, .rect = {219, 385, 3010, 198}, .characters = 45},
                          {.value = room, .rect = {219, 760, 3052, 198}, .characters = 80},
                          {.value = brand, .rect = {219, 1563, 3010, 198}, .characters = 80}}};
    case LabelStock::Diskette5196:
        // The cells are 3000 high but the labels 2750, so the last line has to end above the
        // label's edge, not the cell's: 10 + 2458 + 198 = 2666, within 2750 - 60 = 2690.
        return {.number = "5196",
                .landscape = false,
                .sheet = {.label = {2.75, 2.75},
                          .columns = 3,
                          .rows = 3,
                          .top = 0.5,
                          .left = 0.125,
                          .pitch = {2.75, 3.0}},
                .area = {130, 500, 8500, 11000},
                .cell = {2750, 3000},
                .shift = {10, 10},
                .points = 9,
                .lines = {{.value = title, .rect = {125, 896, 2510, 198}, .characters = 45},
                          {.value = room, .rect = {125, 1406, 2510, 198}, .characters = 80},
                          {.value = brand, .rect = {125, 2458, 2500, 198}, .characters = 80}}};
    case LabelStock::NoteCard5315:
        // The body starts 250 below the paper's top edge while the first card starts at it, so the
        // title at 302 lies 552 below the card's edge.
        return {.number = "5315",
                .landscape = true,
                // Two cards of the cells' size fill the paper's height.
                .sheet = {.label = {5.5, 4.25},
                          .columns = 1,
                          .rows = 2,
                          .top = 0,
                          .left = 0.25,
                          .pitch = {5.5, 4.25}},
                .area = {250, 250, 8500, 11000},
                .cell = {5500, 4250},
                .shift = {21, 0},
                .points = 10,
                .lines = {{.value = title, .rect = {302, 302, 3708, 177}, .characters = 45},
                          {.value = room, .rect = {302, 604, 4469, 208}, .characters = 80},
                          {.value = brand, .rect = {302, 896, 4479, 208}, .characters = 80}}};
    case LabelStock::ReturnAddress5167:
        // Half an inch holds two lines: the second ends at 252 + 188 = 440, which leaves 60 to the
        // label's lower edge.
        return {.number = "5167",
                .landscape = false,
                .sheet = {.label = {1.75, 0.5},
                          .columns = 4,
                          .rows = 20,
                          .top = 0.5,
                          .left = 0.28125,
                          .pitch = {2.0625, 0.5}},
                .area = {280, 500, 8500, 11000},
                .cell = {2063, 500},
                .points = 8,
                .lines = {{.value = title, .rect = {73, 73, 1583, 177}, .characters = 45},
                          {.value = room, .rect = {83, 252, 1573, 188}, .characters = 80}}};
    case LabelStock::FileFolder5066:
        // The first cell starts at 670 and the first label at 500. The shift of -120 brings the
        // contents back to 550, so the title at 31 lies 81 below the label's edge.
        return {.number = "5066",
                .landscape = false,
                .sheet = {.label = {3.4375, 0.6667},
                          .columns = 2,
                          .rows = 15,
                          .top = 0.5,
                          .left = 0.53125,
                          .pitch = {4.0, 0.6667}},
                .area = {750, 670, 8500, 11000},
                .cell = {4000, 667},
                .shift = {0, -120},
                .points = 8,
                .lines = {{.value = title, .rect = {198, 31, 2677, 177}, .characters = 45},
                          {.value = room, .rect = {208, 188, 2667, 188}, .characters = 80},
                          {.value = serial,
                           .rect = {781, 344, 2083, 188},
                           .characters = 25,
                           .align = Align::Right,
                           .fit = Fit::Whole}}};
    case LabelStock::AssetTag22805:
        // The body is cut to the labels: four cells of 1812 take 7248 of its 7250 and six of 1700
        // take all of its 10200, so neither a fifth column nor a seventh row fits.
        return {.number = "22805",
                .landscape = false,
                .sheet = {.label = {1.5, 1.5},
                          .columns = 4,
                          .rows = 6,
                          .top = 0.5,
                          .left = 0.78125,
                          .pitch = {1.8125, 1.7}},
                .area = {781, 500, 7250, 10200},
                .cell = {1812, 1700},
                .points = 8,
                .lines = {{.value = title, .rect = {100, 120, 1300, 177}, .characters = 45},
                          {.value = room, .rect = {100, 340, 1300, 188}, .characters = 80},
                          {.value = brand, .rect = {100, 560, 1300, 188}, .characters = 80}}};
    case LabelStock::Roll30252:
        return roll("30252", 89, 28, 9, {title, room, brand});
    case LabelStock::Roll30334:
        return roll("30334", 57, 32, 9, {title, room, brand});
    case LabelStock::RollDK11201:
        return roll("DK-11201", 90, 29, 9, {title, room, brand});
    case LabelStock::RollDK11204:
        // Two fields only: a third line would end at 100 + 2 * 206 + 176 = 688, beyond the page's
        // 670.
        return roll("DK-11204", 54, 17, 8, {title, room});
    }
    Q_UNREACHABLE();
}

// A band is printed by its name, so the layout and the calls to print both take the names from
// here.
const QString labelBand = QStringLiteral("label");
const QString codedBand = QStringLiteral("coded");
const QString blankBand = QStringLiteral("blank");

// The labels a stock's sheet holds and their lines, with a blank cell for a partly used sheet.
ReportLayout plainLayout(LabelStock which, LabelOffset offset, const PrintedItem& item) {
    const Stock s = stock(which);
    ReportLayout layout;
    layout.landscape = s.landscape;
    layout.body = s.area;
    layout.unprintable = unprintableEdges();
    // For a roll this replaces what was set for sheets: the paper becomes the label's size and the
    // unprintable edges are cleared, as the label is printed to its edges.
    if (s.page) {
        layout.paper = *s.page;
        layout.unprintable = {};
    }
    // An offset of 5 hundredths moves the labels by 50 thousandths.
    layout.detailOffset = offset.thousandths();
    Band label{labelBand, QRect(s.shift, s.cell), {}};
    bool first = true;
    for (const LabelLine& line : s.lines) {
        // The value is bound to the shared item, not copied from it now, so one band serves each
        // item in turn.
        Control field =
            Control::field(line.rect, QStringLiteral("@s%1").arg(line.characters),
                           valueOf(item, line.value), arial(s.points, first, first), line.align);
        field.fit = line.fit;
        label.controls.push_back(std::move(field));
        first = false;
    }
    layout.details.push_back(std::move(label));
    // A cell left empty: the labels of a partly used sheet before the one to start at.
    layout.details.push_back(Band{blankBand, QRect(s.shift, s.cell), {}});
    return layout;
}

// A label's outline to the thousandth of an inch: its edges rounded, so neighbours share theirs.
QRect outline(const QRectF& label) {
    // QRect counts its bottom right corner as part of itself, hence the 1 taken off. The first
    // 5160 label runs from 187.5 to 2812.5 across, which rounds to 188 and 2813 and so to a width
    // of 2625.
    const QPoint topLeft(int(std::lround(label.left())), int(std::lround(label.top())));
    return {topLeft, QPoint(int(std::lround(label.right())), int(std::lround(label.bottom()))) -
                         QPoint(1, 1)};
}

// What one run of a sheet prints: the items chosen, and their numbers for the codes, read
// from the inventory printed.
struct SheetRun {
    // The opening may still change these when it asks the user, so they are read when an item
    // prints and not when the report is made.
    LabelChoices choices;
    Inventory* inventory = nullptr; // needed for the codes only
    // Stays empty unless codes are asked for.
    std::vector<NumberedItem> numbers;
};

// Both users of this take zero or less as no number: the square stays empty and the line reads "No
// item number".
std::int64_t numberOf(const SheetRun& run, const ItemRecord& item) {
    return numberIn(run.numbers, identityOf(item));
}

// The code of the item number in its square, from the square's top left corner.
std::vector<QRect> numberCode(std::int64_t number, int side) {
    // Whole-number division, so all the code's modules are of one size. codedLabelPlace makes the
    // side a multiple of the modules it plans for, and a code of that many modules fills the
    // square exactly.
    const std::optional<QrCode> code = number > 0 ? qrCode(itemNumberText(number)) : std::nullopt;
    return code ? code->squares(side / code->sideModules()) : std::vector<QRect>{};
}

// A label with the item's code at its left, and its title, number, room and brand beside it
// as far as they fit.
Band codedLabel(const Stock& s, const CodedLabelPlace& place, std::shared_ptr<const SheetRun> run,
                const PrintedItem& item) {
    Band band{codedBand, QRect(s.shift, s.cell), {}};
    const int side = place.code.width();
    // The squares are worked out when the function is called, from the run and the item it shares,
    // so numbers read by the opening reach a band that was made before them.
    band.controls.push_back(Control::filledSquares(
        place.code, [run, item, side] { return numberCode(numberOf(*run, *item), side); }));
    const ItemValue number = [run](const ItemRecord& shown) {
        const std::int64_t n = numberOf(*run, shown);
        return FieldValue(n > 0 ? itemNumberText(n) : QStringLiteral("No item number"));
    };
    // In order of need, since the lines beyond place.lines are dropped: two leave the title and
    // the number, three add the room.
    const std::vector<std::pair<ItemValue, int>> lines = {
        {title, 45}, {number, 30}, {room, 80}, {brand, 80}};
    // codedLabelPlace counts the lines with this same height and font; with another height here
    // they could run out of the text's rectangle.
    const int height = lineHeight(arial(s.points));
    for (int n = 0; n < std::min(place.lines, int(lines.size())); ++n) {
        const bool first = n == 0;
        Control field = Control::field(
            {place.text.x(), place.text.y() + n * height, place.text.width(), height},
            QStringLiteral("@s%1").arg(lines[std::size_t(n)].second),
            valueOf(item, lines[std::size_t(n)].first), arial(s.points, first, first));
        if (n == 1)
            field.fit = Fit::Whole;
        band.controls.push_back(std::move(field));
    }
    return band;
}

ReportLayout sheetLayout(LabelStock which, LabelOffset offset, std::shared_ptr<const SheetRun> run,
                         const PrintedItem& item) {
    ReportLayout layout = plainLayout(which, offset, item);
    // Stocks without room for a code get no coded band, and printItem goes by the choices alone,
    // so codes may be asked for only where hasCodedLabels is true.
    if (const std::optional<CodedLabelPlace> place = codedLabelPlace(which, itemCodeModules))
        layout.details.push_back(codedLabel(stock(which), *place, std::move(run), item));
    return layout;
}

// The numbers the codes print; false, told, when they cannot be read.
bool readNumbers(SheetRun& run) {
    // Returning here leaves the inventory untouched, which is why it may be null for labels
    // without codes.
    if (!run.choices.codes)
        return true;
    const ItemFile& items = run.inventory->items;
    ItemNumbersRead read = readItemNumbers(items.file());
    run.numbers = std::move(read.numbers);
    if (read.outcome)
        return true;
    Modal::message(QStringLiteral("The item numbers could not be read from %1 (%2), so no "
                                  "label with its code was printed.")
                       .arg(items.name(), read.outcome.message()),
                   QStringLiteral("Labels"), Modal::Icon::Exclamation);
    return false;
}

ReportDefinition sheetReport(LabelStock which, LabelOffset offset, std::shared_ptr<SheetRun> run) {
    ReportDefinition report;
    // The functions hold the record behind report.item and not the local report, which is returned
    // by value and would leave a reference dangling. Layout and printItem thus share the one
    // record that the walk fills.
    report.layout = [which, offset, run, item = PrintedItem(report.item)] {
        return sheetLayout(which, offset, run, item);
    };
    report.key = QStringLiteral("titlekeykey");
    report.filter = ItemFilter::live;
    report.onStockSheet = true;
    report.printItem = [run, item = PrintedItem(report.item)](Report& r) {
        // An item not chosen prints no band at all, so it leaves no gap on the sheet.
        if (labelChosen(run->choices, *item))
            r.print(run->choices.codes ? codedBand : labelBand);
    };
    return report;
}

void leaveBlank(Report& report, int start) {
    // A start of 4 prints three blank cells; 1 or less prints none.
    for (int n = 1; n < start; ++n)
        report.print(blankBand);
}

// "0.05\" right and 0.02\" up", as a user reads an offset.
QString offsetWords(LabelOffset offset) {
    if (offset == LabelOffset{})
        return QStringLiteral("Labels not moved");
    const auto inches = [](int hundredths) {
        return inchesText(std::abs(hundredths)) + QLatin1Char('"');
    };
    // The sign becomes the direction and a way of 0 is left out: an offset of 0 and 3 reads
    // "Labels moved 0.03" down".
    QStringList ways;
    if (offset.x)
        ways << inches(offset.x) +
                    (offset.x > 0 ? QStringLiteral(" right") : QStringLiteral(" left"));
    if (offset.y)
        ways << inches(offset.y) + (offset.y > 0 ? QStringLiteral(" down") : QStringLiteral(" up"));
    return QStringLiteral("Labels moved ") + ways.join(QStringLiteral(" and "));
}

// Marks every tenth of an inch from the paper's edges, along the top and down the left,
// numbering the inches.
void addRuler(std::vector<Control>& controls, QSize page) {
    // The ruler is drawn a quarter inch inside the paper's edges, but its marks still count from
    // the edges themselves.
    constexpr int edge = 250;
    const ReportFont numbers = arial(7);
    // Whole inches get the longest mark, halves a middle one and the other tenths the shortest.
    const auto tick = [](int tenth) { return tenth % 10 == 0 ? 160 : tenth % 5 == 0 ? 100 : 50; };
    // Laid out along the top; the one down the left is its mirror image across the diagonal.
    const auto onEdge = [](QRect r, bool down) {
        // The inch mark {1000, 250, 0, 160} along the top becomes {250, 1000, 160, 0} down the
        // left.
        return down ? QRect(r.y(), r.x(), r.height(), r.width()) : r;
    };
    for (const bool down : {false, true}) {
        const int length = down ? page.height() : page.width();
        controls.push_back(Control::line(onEdge({edge, edge, length - 2 * edge, 0}, down)));
        // Begins with the first whole tenth inside the edge: 250 / 100 + 1 is 3, so the first mark
        // is at 300; on a width of 8500 the last is at 8200.
        for (int tenth = edge / 100 + 1; tenth * 100 <= length - edge; ++tenth) {
            controls.push_back(Control::line(onEdge({tenth * 100, edge, 0, tick(tenth)}, down)));
            if (tenth % 10 == 0)
                controls.push_back(Control::label(onEdge({tenth * 100 + 20, edge + 40, 0, 0}, down),
                                                  QString::number(tenth / 10), numbers));
        }
    }
}
} // namespace

ReportDefinition labelSheet(LabelStock which, LabelPlacement placement) {
    // An empty run chooses all items and no codes, so it needs no inventory.
    ReportDefinition report = sheetReport(which, placement.offset, std::make_shared<SheetRun>());
    // The start is copied, since placement is gone by the time the opening runs.
    report.opening = [start = placement.start](Report& r) {
        leaveBlank(r, start);
        return true;
    };
    return report;
}

ReportDefinition labelSheet(LabelStock which, LabelPlacement placement, LabelChoices choices,
                            Inventory& inventory) {
    auto run = std::make_shared<SheetRun>();
    run->choices = std::move(choices);
    // Only its address is kept, so the inventory must outlive the report.
    run->inventory = &inventory;
    ReportDefinition report = sheetReport(which, placement.offset, run);
    report.opening = [start = placement.start, run](Report& r) {
        // Read before the blank cells, so that a failure stops the report with nothing printed.
        if (!readNumbers(*run))
            return false;
        leaveBlank(r, start);
        return true;
    };
    return report;
}

ReportDefinition labelSheetToPrint(LabelStock which, const QString& settingsFile,
                                   std::optional<LabelOffset> offset, LabelChoices choices,
                                   Inventory& inventory) {
    // The kept one is read only when none is given: one that cannot be read is told.
    const LabelOffset moved =
        offset ? *offset : labelOffset(settingsFile, QString::fromLatin1(stock(which).number));
    auto run = std::make_shared<SheetRun>();
    run->choices = std::move(choices);
    // Kept by address here too: the opening reads the rooms and the item numbers from it later.
    run->inventory = &inventory;
    ReportDefinition report = sheetReport(which, moved, run);
    // The question is asked as the report opens, and its answers go straight into the shared run,
    // where printItem finds them.
    report.opening = [which, run](Report& r) {
        StartLabelQuestion question{.perSheet = labelsPerSheet(which),
                                    .codes = hasCodedLabels(which),
                                    .rooms = roomsOfItems(*run->inventory),
                                    .chosen = int(run->choices.chosen.size())};
        int start = 1;
        // The question comes first because readNumbers goes by the codes choice it sets; when it
        // is cancelled, no numbers are read.
        if (!askStartLabel(question, start, run->choices) || !readNumbers(*run))
            return false;
        leaveBlank(r, start);
        return true;
    };
    return report;
}

const char* labelStockNumber(LabelStock which) {
    // The pointer outlives the temporary Stock because the numbers are string literals.
    return stock(which).number;
}

// Counted by the report engine's own flow, so it is the sheet the labels fill.
int labelsPerSheet(LabelStock which) {
    // An empty record will do, since only the cells' places matter for the count.
    Report sheet(plainLayout(which, {}, std::make_shared<const ItemRecord>()));
    int printed = 0;
    // The label that opens the second page is printed too, hence the 1 taken off at the end: where
    // 30 fit, the 31st ends the loop and 30 is returned.
    while (sheet.pageCount() < 2) {
        sheet.print(labelBand);
        ++printed;
    }
    return printed - 1;
}

std::vector<QRect> labelCells(LabelStock which) {
    const Stock s = stock(which);
    // Filled row by row. On the 5160 three cells go across, so cell 4 (counted from 0) is in
    // column 1 of row 1, with its corner at 150 + 2802 = 2952 and 500 + 1000 = 1500.
    const int across = s.area.width() / s.cell.width();
    const int labels = labelsPerSheet(which);
    std::vector<QRect> cells;
    for (int n = 0; n < labels; ++n)
        cells.emplace_back(s.area.topLeft() +
                               QPoint(n % across * s.cell.width(), n / across * s.cell.height()),
                           s.cell);
    return cells;
}

std::vector<QRectF> sheetLabels(LabelStock which) {
    const SheetGeometry sheet = stock(which).sheet;
    std::vector<QRectF> labels;
    // Row by row as in labelCells, because insideEveryLabel pairs the two lists by index.
    for (int row = 0; row < sheet.rows; ++row)
        for (int column = 0; column < sheet.columns; ++column)
            labels.emplace_back(QPointF(sheet.left + column * sheet.pitch.width(),
                                        sheet.top + row * sheet.pitch.height()) *
                                    1000,
                                sheet.label * 1000);
    return labels;
}

LabelOffset offsetKeepingLabelsOnPage(LabelStock which, LabelOffset offset) {
    // Starts as a null rectangle, which a union with the first label simply replaces.
    QRectF labels;
    for (const QRectF& label : sheetLabels(which))
        labels |= label;
    const QSize page = plainLayout(which, {}, std::make_shared<const ItemRecord>()).pageSize();
    // In hundredths of an inch, from the most the labels may go back to the most they may go on.
    const auto within = [](int wanted, double back, double on) {
        // Rounded towards zero, so the limit itself still keeps the labels on the page. The 5160
        // labels leave 187.5 on either side of a width of 8500, which allows -18 to 18, and a
        // wanted 25 becomes 18. A roll's label fills its page but for a rounding rest, so only 0
        // is left.
        return std::clamp(wanted, int(std::ceil(-back / 10)), int(std::floor(on / 10)));
    };
    return {within(offset.x, labels.left(), page.width() - labels.right()),
            within(offset.y, labels.top(), page.height() - labels.bottom())};
}

ReportLayout calibrationPage(LabelStock which, LabelOffset offset, const QString& stockName) {
    ReportLayout layout;
    layout.landscape = stock(which).landscape;
    if (const std::optional<QSize> page = stock(which).page)
        layout.paper = *page;
    // Taken after the landscape flag and the paper are set, so that it is the size of this stock's
    // page.
    const QSize page = layout.pageSize();
    layout.body = QRect(QPoint(0, 0), page);
    Band sheet{QStringLiteral("calibration"), layout.body, {}};
    // The outlines follow the labels' true places and not the engine's cells, and they alone are
    // moved by the offset.
    for (const QRectF& label : sheetLabels(which))
        sheet.controls.push_back(
            Control::box(outline(label).translated(offset.thousandths()), Qt::black));
    // Not moved by the offset, as its tenths are measured from the paper's edges.
    addRuler(sheet.controls, page);
    // The texts on a white card of their own, so that no outline runs through them.
    const QRect card(1000, page.height() / 2 - 600, page.width() - 2000, 1150);
    // Added after the outlines it has to cover and before the texts it carries. On a page of 8500
    // by 11000 it lies at 1000, 4900 and is 6500 by 1150.
    sheet.controls.push_back(Control::box(card, Qt::black, Qt::white));
    const auto line = [&](int y, const QString& text, ReportFont font) {
        sheet.controls.push_back(Control::label(
            {card.x() + 100, card.y() + y, card.width() - 200, 0}, text, font, Align::Centre));
    };
    line(100, QStringLiteral("Calibration Page: ") + stockName, arial(12, true));
    line(360, offsetWords(offset), arial(10));
    line(620,
         QStringLiteral("Hold this page against a sheet of labels, towards the light: each "
                        "outline"),
         arial(9));
    line(790,
         QStringLiteral("should lie on a label's edges. If not, measure by how much on the "
                        "ruler (inches"),
         arial(9));
    line(960, QStringLiteral("and tenths from the paper's edges) and set it in Label Calibration."),
         arial(9));
    layout.details.push_back(std::move(sheet));
    return layout;
}

bool labelChosen(const LabelChoices& choices, const ItemRecord& item) {
    switch (choices.items) {
    case LabelChoices::Items::All:
        return true;
    case LabelChoices::Items::Room:
        // Blanks at either end and case do not count, and an empty room chooses the items that
        // have none.
        return compareNoCase(choices.room.trimmed(), item.room.text().trimmed()) == 0;
    case LabelChoices::Items::Chosen:
        // An empty list of chosen items chooses nothing, not everything.
        return std::ranges::find(choices.chosen, identityOf(item)) != choices.chosen.end();
    }
    return false;
}

ReportLayout labelSheetLayout(LabelStock which, LabelOffset offset) {
    ReportLayout layout = plainLayout(which, offset, std::make_shared<const ItemRecord>());
    // Leaves the page set up for the stock, offset included, with the empty cell as its only band;
    // the record above can be empty because the bands that show its fields are dropped.
    std::erase_if(layout.details, [](const Band& band) { return band.name != blankBand; });
    return layout;
}

QRect insideEveryLabel(LabelStock which) {
    const Stock s = stock(which);
    const std::vector<QRect> cells = labelCells(which);
    const std::vector<QRectF> labels = sheetLabels(which);
    QRectF common;
    // Labels and cells drift apart over a sheet, so each label is measured from its own cell's
    // contents corner and the common part is kept. The first one is taken as it is, since the
    // common part with an empty rectangle would stay empty.
    for (std::size_t n = 0; n < std::min(cells.size(), labels.size()); ++n) {
        const QRectF label = labels[n].translated(-QPointF(cells[n].topLeft() + s.shift));
        common = n == 0 ? label : common & label;
    }
    // Rounded inwards, and 1 less at the right and bottom because QRect's corners are inclusive.
    // On the 5160 the common part runs across from 37.5 to 2558.5, so the result covers 38 to
    // 2557, a width of 2520.
    return {QPoint(int(std::ceil(common.left())), int(std::ceil(common.top()))),
            QPoint(int(std::floor(common.right())) - 1, int(std::floor(common.bottom())) - 1)};
}

std::optional<CodedLabelPlace> codedLabelPlace(LabelStock which, int codeModules) {
    constexpr int inset = 60;
    constexpr int largestModule = 30;
    // Measured from the contents' corner, so the places worked out below hold for a band in any
    // cell of the sheet.
    const QRect inside = insideEveryLabel(which);
    // The code takes at most half the label's width: the rest is for the lines beside it.
    const int module =
        std::min(largestModule, std::min(inside.height(), inside.width() / 2) / codeModules);
    // A code with smaller modules than this is not printed at all, and the stock counts as having
    // no coded label.
    if (module < QrCode::smallestModule)
        return std::nullopt;
    // A whole number of units per module. With 29 modules on the 5160, min(1000, 1260) / 29 is 34,
    // held to 30, so the side is 870 and the code starts (1000 - 870) / 2 = 65 down.
    const int side = module * codeModules;
    CodedLabelPlace place;
    place.code = QRect(inside.x(), inside.y() + (inside.height() - side) / 2, side, side);
    // QRect::right() is the last column inside, so the text starts one further on. In the same
    // example the code ends at 907 and the text runs from 908 with a width of 2557 - 60 - 907 =
    // 1590.
    place.text = QRect(place.code.right() + 1, inside.y() + inset,
                       inside.right() - inset - place.code.right(), inside.height() - 2 * inset);
    // Only whole lines count; codedLabel prints no more than these.
    place.lines = place.text.height() / lineHeight(arial(stock(which).points));
    // Its title and number at the least, each in a readable width.
    if (place.lines < 2 || place.text.width() < 500)
        return std::nullopt;
    return place;
}

bool hasCodedLabels(LabelStock which) {
    // Asks with the same module count as sheetLayout, so it is true exactly when the layout has a
    // coded band.
    return codedLabelPlace(which, itemCodeModules).has_value();
}

int labelPoints(LabelStock which) {
    return stock(which).points;
}

bool isLabelRoll(LabelStock which) {
    // Only roll() sets a page, so having one marks a roll.
    return stock(which).page.has_value();
}
