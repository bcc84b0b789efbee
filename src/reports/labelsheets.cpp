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
    QPoint shift; // of the contents within the cell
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
        return {false,
                {150, 500, 8500, 11000},
                {2802, 1000},
                {},
                9,
                {{title, {73, 135, 2458, 198}, 45},
                 {room, {73, 365, 2490, 198}, 80},
                 {brand, {73, 698, 2490, 198}, 80}}};
    case LabelStock::AudioCassette5198:
        return {false,
                {500, 500, 8500, 11000},
                {4000, 1667},
                {},
                9,
                {{title, {73, 135, 3323, 198}, 45},
                 {room, {73, 396, 3313, 198}, 80},
                 {brand, {73, 1354, 3302, 198}, 80}}};
    case LabelStock::BusinessCards5371:
        return {false,
                {750, 500, 8500, 11000},
                {3500, 2000},
                {10, 10},
                9,
                {{title, {219, 385, 3010, 198}, 45},
                 {room, {219, 760, 3052, 198}, 80},
                 {brand, {219, 1563, 3010, 198}, 80}}};
    case LabelStock::Diskette5196:
        return {false,
                {130, 500, 8500, 11000},
                {2750, 3000},
                {10, 10},
                9,
                {{title, {125, 896, 2510, 198}, 45},
                 {room, {125, 1406, 2510, 198}, 80},
                 {brand, {125, 2458, 2500, 198}, 80}}};
    case LabelStock::NoteCard5315:
        return {true,
                {250, 250, 8500, 11000},
                {5500, 4250},
                {21, 0},
                10,
                {{title, {302, 302, 3708, 177}, 45},
                 {room, {302, 604, 4469, 208}, 80},
                 {brand, {302, 896, 4479, 208}, 80}}};
    case LabelStock::ReturnAddress5167:
        return {false,       {280, 500, 8500, 11000},
                {2063, 500}, {},
                8,           {{title, {73, 73, 1583, 177}, 45}, {room, {83, 281, 1573, 188}, 80}}};
    case LabelStock::FileFolder5066:
        break;
    }
    return {false,
            {750, 670, 8500, 11000},
            {4000, 667},
            {},
            8,
            {{title, {198, 31, 2677, 177}, 45},
             {room, {208, 188, 2667, 188}, 80},
             {serial, {781, 344, 2083, 188}, 25, Align::Right, Fit::Whole}}};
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
