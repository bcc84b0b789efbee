#include "itemfilters.h"
#include "printeditem.h"
#include "reportdeclarations.h"
#include "reportparts.h"
#include "startlabel.h"

#include "platform/ui/pageprinter.h"

#include <algorithm>
#include <cmath>

namespace {
// One line of a label: a field at its place in the cell.
struct LabelLine {
    ItemValue value;
    QRect rect;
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
    QSizeF pitch; // from a label's top left corner to the next one's, across and down
};

struct Stock {
    const char* number; // the tool's name of the sheet and the key of its offset in the settings
    bool landscape;
    SheetGeometry sheet;
    QRect area;
    QSize cell;
    QPoint shift = {}; // of the contents within the cell
    int points;
    std::vector<LabelLine> lines; // each at least 0.06" inside the sheet's label, in every cell
};

const auto title = fieldOf(&ItemRecord::title);
const auto room = fieldOf(&ItemRecord::room);
const auto brand = fieldOf(&ItemRecord::brand);
const auto serial = fieldOf(&ItemRecord::serial);

Stock stock(LabelStock which) {
    switch (which) {
    case LabelStock::Avery5160:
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
    }
    Q_UNREACHABLE();
}

const QString labelBand = QStringLiteral("label");
const QString blankBand = QStringLiteral("blank");

ReportLayout sheetLayout(LabelStock which, LabelOffset offset, const PrintedItem& item) {
    const Stock s = stock(which);
    ReportLayout layout;
    layout.landscape = s.landscape;
    layout.body = s.area;
    layout.unprintable = unprintableEdges();
    layout.detailOffset = offset.thousandths();
    Band label{labelBand, QRect(s.shift, s.cell), {}};
    bool first = true;
    for (const LabelLine& line : s.lines) {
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

void leaveBlank(Report& report, int start) {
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
    QStringList ways;
    if (offset.x)
        ways << inches(offset.x) +
                    (offset.x > 0 ? QStringLiteral(" right") : QStringLiteral(" left"));
    if (offset.y)
        ways << inches(offset.y) + (offset.y > 0 ? QStringLiteral(" down") : QStringLiteral(" up"));
    return QStringLiteral("Labels moved ") + ways.join(QStringLiteral(" and "));
}

// A label's outline to the thousandth of an inch: its edges rounded, so neighbours share theirs.
QRect outline(const QRectF& label) {
    const QPoint topLeft(int(std::lround(label.left())), int(std::lround(label.top())));
    return {topLeft, QPoint(int(std::lround(label.right())), int(std::lround(label.bottom()))) -
                         QPoint(1, 1)};
}

// Marks every tenth of an inch from the paper's edges, along the top and down the left,
// numbering the inches.
void addRuler(std::vector<Control>& controls, QSize page) {
    constexpr int edge = 250;
    const ReportFont numbers = arial(7);
    const auto tick = [](int tenth) { return tenth % 10 == 0 ? 160 : tenth % 5 == 0 ? 100 : 50; };
    // Laid out along the top; the one down the left is its mirror image across the diagonal.
    const auto onEdge = [](QRect r, bool down) {
        return down ? QRect(r.y(), r.x(), r.height(), r.width()) : r;
    };
    for (const bool down : {false, true}) {
        const int length = down ? page.height() : page.width();
        controls.push_back(Control::line(onEdge({edge, edge, length - 2 * edge, 0}, down)));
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
    ReportDefinition report;
    report.layout = [which, offset = placement.offset, item = PrintedItem(report.item)] {
        return sheetLayout(which, offset, item);
    };
    report.key = QStringLiteral("titlekeykey");
    report.filter = ItemFilter::live;
    report.onStockSheet = true;
    report.opening = [start = placement.start](Report& r) {
        leaveBlank(r, start);
        return true;
    };
    return report;
}

ReportDefinition labelSheetToPrint(LabelStock which, const QString& settingsFile,
                                   std::optional<LabelOffset> offset) {
    // The kept one is read only when none is given: one that cannot be read is told.
    const LabelOffset moved =
        offset ? *offset : labelOffset(settingsFile, QString::fromLatin1(stock(which).number));
    ReportDefinition report = labelSheet(which, {.offset = moved});
    report.opening = [which](Report& r) {
        int start = 1;
        if (!askStartLabel(labelsPerSheet(which), start))
            return false;
        leaveBlank(r, start);
        return true;
    };
    return report;
}

const char* labelStockNumber(LabelStock which) {
    return stock(which).number;
}

// Counted by the report engine's own flow, so it is the sheet the labels fill.
int labelsPerSheet(LabelStock which) {
    Report sheet(sheetLayout(which, {}, std::make_shared<const ItemRecord>()));
    int printed = 0;
    while (sheet.pageCount() < 2) {
        sheet.print(labelBand);
        ++printed;
    }
    return printed - 1;
}

std::vector<QRect> labelCells(LabelStock which) {
    const Stock s = stock(which);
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
    for (int row = 0; row < sheet.rows; ++row)
        for (int column = 0; column < sheet.columns; ++column)
            labels.emplace_back(QPointF(sheet.left + column * sheet.pitch.width(),
                                        sheet.top + row * sheet.pitch.height()) *
                                    1000,
                                sheet.label * 1000);
    return labels;
}

LabelOffset offsetKeepingLabelsOnPage(LabelStock which, LabelOffset offset) {
    QRectF labels;
    for (const QRectF& label : sheetLabels(which))
        labels |= label;
    const QSize page = sheetLayout(which, {}, std::make_shared<const ItemRecord>()).pageSize();
    // In hundredths of an inch, from the most the labels may go back to the most they may go on.
    const auto within = [](int wanted, double back, double on) {
        return std::clamp(wanted, int(std::ceil(-back / 10)), int(std::floor(on / 10)));
    };
    return {within(offset.x, labels.left(), page.width() - labels.right()),
            within(offset.y, labels.top(), page.height() - labels.bottom())};
}

ReportLayout calibrationPage(LabelStock which, LabelOffset offset, const QString& stockName) {
    ReportLayout layout;
    layout.landscape = stock(which).landscape;
    const QSize page = layout.pageSize();
    layout.body = QRect(QPoint(0, 0), page);
    Band sheet{QStringLiteral("calibration"), layout.body, {}};
    for (const QRectF& label : sheetLabels(which))
        sheet.controls.push_back(
            Control::box(outline(label).translated(offset.thousandths()), Qt::black));
    addRuler(sheet.controls, page);
    // The texts on a white card of their own, so that no outline runs through them.
    const QRect card(1000, page.height() / 2 - 600, page.width() - 2000, 1150);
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
