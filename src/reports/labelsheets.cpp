#include "movfields.h"
#include "reportdeclarations.h"
#include "reportparts.h"

#include "platform/ui/pageprinter.h"

namespace {
// One line of a label: a field at its place in the cell.
struct LabelLine {
    std::function<FieldValue()> value;
    QRect rect;
    int characters;
    Align align = Align::Left;
    Fit fit = Fit::Shrink;
};

struct Stock {
    bool landscape;
    QRect area;
    QSize cell;
    QPoint shift = {}; // of the contents within the cell
    int points;
    std::vector<LabelLine> lines;
};

const auto title = movField(&ItemRecord::TITLE);
const auto room = movField(&ItemRecord::ARTIST);
const auto brand = movField(&ItemRecord::LOCATION);
const auto serial = movField(&ItemRecord::LENGTH);

Stock stock(LabelStock which) {
    switch (which) {
    case LabelStock::Avery5160:
        return {.landscape = false,
                .area = {150, 500, 8500, 11000},
                .cell = {2802, 1000},
                .points = 9,
                .lines = {{.value = title, .rect = {73, 135, 2458, 198}, .characters = 45},
                          {.value = room, .rect = {73, 365, 2490, 198}, .characters = 80},
                          {.value = brand, .rect = {73, 698, 2490, 198}, .characters = 80}}};
    case LabelStock::AudioCassette5198:
        return {.landscape = false,
                .area = {500, 500, 8500, 11000},
                .cell = {4000, 1667},
                .points = 9,
                .lines = {{.value = title, .rect = {73, 135, 3323, 198}, .characters = 45},
                          {.value = room, .rect = {73, 396, 3313, 198}, .characters = 80},
                          {.value = brand, .rect = {73, 1354, 3302, 198}, .characters = 80}}};
    case LabelStock::BusinessCards5371:
        return {.landscape = false,
                .area = {750, 500, 8500, 11000},
                .cell = {3500, 2000},
                .shift = {10, 10},
                .points = 9,
                .lines = {{.value = title, .rect = {219, 385, 3010, 198}, .characters = 45},
                          {.value = room, .rect = {219, 760, 3052, 198}, .characters = 80},
                          {.value = brand, .rect = {219, 1563, 3010, 198}, .characters = 80}}};
    case LabelStock::Diskette5196:
        return {.landscape = false,
                .area = {130, 500, 8500, 11000},
                .cell = {2750, 3000},
                .shift = {10, 10},
                .points = 9,
                .lines = {{.value = title, .rect = {125, 896, 2510, 198}, .characters = 45},
                          {.value = room, .rect = {125, 1406, 2510, 198}, .characters = 80},
                          {.value = brand, .rect = {125, 2458, 2500, 198}, .characters = 80}}};
    case LabelStock::NoteCard5315:
        return {.landscape = true,
                .area = {250, 250, 8500, 11000},
                .cell = {5500, 4250},
                .shift = {21, 0},
                .points = 10,
                .lines = {{.value = title, .rect = {302, 302, 3708, 177}, .characters = 45},
                          {.value = room, .rect = {302, 604, 4469, 208}, .characters = 80},
                          {.value = brand, .rect = {302, 896, 4479, 208}, .characters = 80}}};
    case LabelStock::ReturnAddress5167:
        return {.landscape = false,
                .area = {280, 500, 8500, 11000},
                .cell = {2063, 500},
                .points = 8,
                .lines = {{.value = title, .rect = {73, 73, 1583, 177}, .characters = 45},
                          {.value = room, .rect = {83, 281, 1573, 188}, .characters = 80}}};
    case LabelStock::FileFolder5066:
        return {.landscape = false,
                .area = {750, 670, 8500, 11000},
                .cell = {4000, 667},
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
} // namespace

ReportDefinition labelSheet(LabelStock which) {
    ReportDefinition report;
    report.layout = [which] {
        const Stock s = stock(which);
        ReportLayout layout;
        layout.landscape = s.landscape;
        layout.body = s.area;
        layout.unprintable = unprintableEdges();
        Band label{QStringLiteral("label"), QRect(s.shift, s.cell), {}};
        bool first = true;
        for (const LabelLine& line : s.lines) {
            Control field = Control::field(line.rect, QStringLiteral("@s%1").arg(line.characters),
                                           line.value, arial(s.points, first, first), line.align);
            field.fit = line.fit;
            label.controls.push_back(std::move(field));
            first = false;
        }
        layout.details.push_back(std::move(label));
        return layout;
    };
    report.key = QStringLiteral("titlekeykey");
    report.filter = QStringLiteral("MOV:Deleted = 0");
    return report;
}
