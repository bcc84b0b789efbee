#include "inventory.h"

#include "platform/settings.h"
#include "reports/printedoutputs.h"
#include "storage/fieldnames.h"

#include "reports/reports.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QSpinBox>
#include <algorithm>
#include <iterator>
#include <set>

namespace {
std::vector<TestItem> numberedItems(int count) {
    std::vector<TestItem> items;
    for (int n = 1; n <= count; ++n)
        items.push_back({.item = QString("Item %1").arg(n, 3, 10, QChar('0')), .room = "Hall"});
    return items;
}

std::vector<const TextRun*> titles(const Page& page) {
    std::vector<const TextRun*> runs;
    for (const PageItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text.startsWith("Item "))
            runs.push_back(run);
    return runs;
}

struct Sheet {
    const char* name;
    LabelStock stock;
    int perPage;
    QSize page;
    QPoint firstTitle;
    int points;
};

void PrintTo(const Sheet& s, std::ostream* os) {
    *os << s.name;
}

const Sheet sheets[] = {
    {"Avery5160", LabelStock::Avery5160, 30, {8500, 11000}, {150 + 73, 500 + 135}, 9},
    {"AudioCassette5198", LabelStock::AudioCassette5198, 12, {8500, 11000}, {573, 635}, 9},
    {"BusinessCards5371", LabelStock::BusinessCards5371, 10, {8500, 11000}, {979, 895}, 9},
    {"Diskette5196", LabelStock::Diskette5196, 9, {8500, 11000}, {265, 1406}, 9},
    {"NoteCard5315", LabelStock::NoteCard5315, 2, {11000, 8500}, {573, 552}, 10},
    {"ReturnAddress5167", LabelStock::ReturnAddress5167, 80, {8500, 11000}, {353, 573}, 8},
    {"FileFolder5066", LabelStock::FileFolder5066, 30, {8500, 11000}, {948, 701}, 8},
};
} // namespace

class LabelSheet : public TrovellaTestWithParam<Sheet> {};

TEST_P(LabelSheet, FillsAPageWithTheRowsThatStayOnThePaper) {
    const Sheet& s = GetParam();
    makeInventory(numberedItems(s.perPage + 1));
    const std::vector<Page> pages = capturePages(labelSheet(s.stock));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size, s.page);
    const auto first = titles(pages[0]);
    ASSERT_EQ(int(first.size()), s.perPage);
    EXPECT_EQ(first.front()->text, "Item 001");
    EXPECT_EQ(first.front()->rect.topLeft(), s.firstTitle);
    EXPECT_TRUE(first.front()->font.bold && first.front()->font.italic);
    EXPECT_EQ(first.front()->font.points, s.points);
    for (const TextRun& run : pages[0].texts())
        EXPECT_LE(run.rect.y() + run.rect.height(), s.page.height() - 250)
            << run.text.toStdString();
    const auto second = titles(pages[1]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second.front()->rect.topLeft(), s.firstTitle);
}

TEST_P(LabelSheet, EveryLineStaysInsideItsOwnLabel) {
    const Sheet& s = GetParam();
    std::vector<TestItem> items;
    for (int n = 0; n < s.perPage / 2 + 1; ++n)
        for (const TestItem& item : longValues())
            items.push_back(item);
    makeInventory(items);
    const ReportDefinition sheet = labelSheet(s.stock);
    const ReportLayout layout = sheet.layout();
    const QRect area = layout.body;
    const QSize cell = layout.details.front().rect.size();
    const Page page = capturePages(sheet)[0];
    expectEveryTextFits(page);
    for (const TextRun& run : page.texts()) {
        const QPoint at = run.rect.topLeft() - area.topLeft();
        const QPoint corner(at.x() / cell.width() * cell.width(),
                            at.y() / cell.height() * cell.height());
        EXPECT_TRUE(QRect(area.topLeft() + corner, cell).contains(run.rect))
            << run.text.toStdString();
    }
}

TEST_P(LabelSheet, StartsAtTheChosenLabelAndFillsTheSheetsAfterIt) {
    const Sheet& s = GetParam();
    ASSERT_EQ(labelsPerSheet(s.stock), s.perPage);
    const std::vector<QRect> cells = labelCells(s.stock);
    makeInventory(numberedItems(2 * s.perPage));
    for (int start : {2, s.perPage}) {
        const std::vector<Page> pages = capturePages(labelSheet(s.stock, {.start = start}));
        ASSERT_EQ(pages.size(), 3u) << start;
        for (const TextRun& run : pages[0].texts())
            for (int n = 0; n < start - 1; ++n)
                EXPECT_FALSE(cells[n].intersects(run.rect)) << run.text.toStdString();
        const auto first = titles(pages[0]);
        ASSERT_EQ(int(first.size()), s.perPage - start + 1) << start;
        EXPECT_EQ(first.front()->text, "Item 001");
        EXPECT_EQ(first.front()->rect.topLeft(),
                  s.firstTitle + cells[start - 1].topLeft() - cells[0].topLeft());
        const auto second = titles(pages[1]);
        ASSERT_EQ(int(second.size()), s.perPage);
        EXPECT_EQ(second.front()->rect.topLeft(), s.firstTitle);
    }
}

TEST_P(LabelSheet, MovesEveryLabelByTheOffsetAndKeepsTheSheetsAsTheyAre) {
    const Sheet& s = GetParam();
    makeInventory(numberedItems(s.perPage + 1));
    const std::vector<Page> unmoved = capturePages(labelSheet(s.stock));
    for (const LabelOffset offset : {LabelOffset{5, -2}, LabelOffset{-50, 50}}) {
        const std::vector<Page> moved = capturePages(labelSheet(s.stock, {.offset = offset}));
        ASSERT_EQ(moved.size(), unmoved.size());
        for (std::size_t p = 0; p < moved.size(); ++p) {
            const std::vector<TextRun> before = unmoved[p].texts(), after = moved[p].texts();
            ASSERT_EQ(moved[p].items.size(), unmoved[p].items.size());
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t i = 0; i < after.size(); ++i) {
                EXPECT_EQ(after[i].text, before[i].text);
                EXPECT_EQ(after[i].rect, before[i].rect.translated(offset.x * 10, offset.y * 10));
            }
        }
    }
}

// The page of the calibration for the stock, as the preview shows it.
Page calibration(LabelStock stock, LabelOffset offset) {
    const ReportLayout layout = calibrationPage(stock, offset, "Test Labels (1\" x 2\")");
    Report report(layout);
    report.print(layout.details.front().name);
    report.endPage();
    EXPECT_EQ(report.pageCount(), 1);
    return report.page(1);
}

TEST_P(LabelSheet, CalibrationPageOutlinesEachLabelOfASheetMovedByTheOffset) {
    const Sheet& s = GetParam();
    const LabelOffset offset{5, -2};
    makeInventory(numberedItems(s.perPage));
    const std::vector<Page> labels = capturePages(labelSheet(s.stock, {.offset = offset}));
    const auto printed = titles(labels[0]);
    const Page page = calibration(s.stock, offset);
    EXPECT_EQ(page.size, s.page);
    std::vector<QRect> outlines;
    for (const PageItem& item : page.items)
        if (const auto* box = std::get_if<BoxItem>(&item); box && !box->fill.isValid())
            outlines.push_back(box->rect);
    ASSERT_EQ(int(outlines.size()), s.perPage);
    ASSERT_EQ(printed.size(), outlines.size());
    for (std::size_t n = 0; n < outlines.size(); ++n) {
        EXPECT_EQ(outlines[n], labelCells(s.stock)[n].translated(50, -20));
        EXPECT_TRUE(outlines[n].contains(printed[n]->rect)) << printed[n]->text.toStdString();
    }
    expectEveryTextFits(page);
    EXPECT_TRUE(page.find("Calibration Page: Test Labels (1\" x 2\")"));
    EXPECT_TRUE(page.find("Labels moved 0.05\" right and 0.02\" up"));
}

INSTANTIATE_TEST_SUITE_P(Stocks, LabelSheet, testing::ValuesIn(sheets),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

class LabelSheetsTest : public TrovellaTest {};

TEST_F(LabelSheetsTest, FourItemsFillOneRowOfThreeAndOneAtTheLeft) {
    makeInventory(numberedItems(4));
    const std::vector<Page> pages = capturePages(labelSheet(LabelStock::Avery5160));
    ASSERT_EQ(pages.size(), 1u);
    std::vector<QPoint> at;
    for (const TextRun* run : titles(pages[0]))
        at.push_back(run->rect.topLeft());
    EXPECT_EQ(at,
              (std::vector<QPoint>{{223, 635}, {223 + 2802, 635}, {223 + 5604, 635}, {223, 1635}}));
}

TEST_F(LabelSheetsTest, LabelsShowFieldValuesInTitleOrderAndLeaveBlankLinesInPlace) {
    const QString longTitle = "Antique oak roll-top writing desk with brass handles and a top";
    makeInventory({{.item = "Clock", .category = "Decor", .room = "Hall"},
                   {.item = "Clock", .category = "Decor", .room = "Attic", .brand = "Bolt"},
                   {.item = longTitle, .brand = "Acme"},
                   {.item = "Gone", .deleted = true}});
    const Page page = capturePages(labelSheet(LabelStock::Avery5160))[0];
    EXPECT_EQ(textsWithin(page, QRect(0, 0, 8500, 1500)),
              QStringList({cutByField(longTitle, 45), "Clock", "Clock", "", "Attic", "Hall", "Acme",
                           "Bolt", ""}));
    EXPECT_FALSE(page.find("Gone"));
    EXPECT_FALSE(page.find("Room"));
}

TEST_F(LabelSheetsTest, FileFolderLabelsRightAlignTheSerialNumber) {
    makeInventory({{.item = "Lamp", .room = "Hall", .serial = "SN-42"}});
    const Page page = capturePages(labelSheet(LabelStock::FileFolder5066))[0];
    const TextRun* serial = page.find("SN-42");
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->align, Align::Right);
    EXPECT_EQ(serial->rect, QRect(750 + 781, 670 + 344, 2083, 188));
    const Page avery = capturePages(labelSheet(LabelStock::Avery5160))[0];
    EXPECT_FALSE(avery.find("SN-42"));
}

TEST_F(LabelSheetsTest, MenuTextsCarryTheInchMarks) {
    std::vector<PrintedOutput> labels;
    std::copy_if(printedOutputs().begin(), printedOutputs().end(), std::back_inserter(labels),
                 [](const PrintedOutput& o) { return o.menu == OutputMenu::Labels; });
    ASSERT_EQ(labels.size(), 7u);
    EXPECT_EQ(menuText(labels.front()), "Print Address Labels (1\" x 2.63\")");
    EXPECT_EQ(menuText(labels.back()), "Print File Folder Labels (.5\" x 3\")");
    EXPECT_EQ(labels.back().control, Feq::FILEFOLDER5066);
}

TEST_F(LabelSheetsTest, TheCalibrationRulerMarksEveryTenthAndNumbersTheInches) {
    for (const LabelStock stock : {LabelStock::Avery5160, LabelStock::NoteCard5315}) {
        const Page page = calibration(stock, {});
        std::set<int> across, down;
        for (const PageItem& item : page.items)
            if (const auto* line = std::get_if<LineItem>(&item)) {
                const QPoint tick = line->to - line->from;
                if (line->from.y() == 250 && tick.x() == 0 && tick.y() <= 160)
                    across.insert(line->from.x());
                if (line->from.x() == 250 && tick.y() == 0 && tick.x() <= 160)
                    down.insert(line->from.y());
            }
        for (const auto& [marks, length] :
             {std::pair{across, page.size.width()}, std::pair{down, page.size.height()}}) {
            std::set<int> tenths;
            for (int at = 300; at <= length - 250; at += 100)
                tenths.insert(at);
            EXPECT_EQ(marks, tenths);
        }
        for (int inch = 1; inch * 1000 <= page.size.width() - 250; ++inch)
            EXPECT_TRUE(page.find(QString::number(inch))) << inch;
        EXPECT_TRUE(page.find("Labels not moved"));
    }
}

TEST_F(LabelSheetsTest, TheMenusSheetAsksWhereToStartAndTakesTheKeptOffset) {
    ASSERT_TRUE(keepLabelOffset("5160", {5, -2}));
    makeInventory(numberedItems(2));
    int offered = 0;
    const std::vector<Page> pages =
        capturePages(labelSheetToPrint(LabelStock::Avery5160), "Generating Report", [&] {
            script().expectWindow("Start at Label", [&](QDialog& d) {
                auto* start = d.findChild<QSpinBox*>("START");
                offered = start->maximum();
                EXPECT_EQ(start->value(), 1);
                start->setValue(5);
                d.findChild<QPushButton*>("OK")->click();
                return d.result();
            });
        });
    EXPECT_EQ(offered, 30);
    ASSERT_EQ(pages.size(), 1u);
    const auto printed = titles(pages[0]);
    ASSERT_EQ(printed.size(), 2u);
    // Label 5: the second of the second row.
    EXPECT_EQ(printed[0]->rect.topLeft(), QPoint(223 + 2802 + 50, 635 + 1000 - 20));
}

TEST_F(LabelSheetsTest, CancelWhereToStartPrintsNothing) {
    makeInventory(numberedItems(2));
    script().expectWindow("Generating Report");
    script().expectWindow("Start at Label", [](QDialog& d) {
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    runReport(labelSheetToPrint(LabelStock::Avery5160));
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

TEST_F(LabelSheetsTest, AKeptOffsetThatCannotBeReadIsToldAndNotUsed) {
    ASSERT_TRUE(Settings::put(settingsFile, "LabelOffsets", "5160", "0.75,0"));
    script().expectMessage("Label Calibration");
    EXPECT_EQ(labelOffset("5160"), LabelOffset{});
    EXPECT_TRUE(script().lastMessage().text.contains("\"0.75,0\""))
        << script().lastMessage().text.toStdString();
}

TEST_F(LabelSheetsTest, OffsetsThatCannotBeKeptAreToldAndTheWindowStaysOpen) {
    QFile blocker("blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString usual =
        std::exchange(settingsFile, QDir::current().absoluteFilePath("blocker/Settings.ini"));
    int afterOk = -1;
    script().expectWindow("Label Calibration", [&](QDialog& d) {
        d.findChild<QDoubleSpinBox*>("HORIZONTAL")->setValue(0.1);
        d.findChild<QPushButton*>("OK")->click();
        afterOk = d.result();
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    script().expectMessage("Label Calibration");
    labelCalibration();
    settingsFile = usual;
    EXPECT_EQ(afterOk, int(QDialog::Rejected));
    EXPECT_TRUE(script().lastMessage().text.startsWith("The offsets could not be written to " +
                                                       QDir::current().absoluteFilePath("blocker")))
        << script().lastMessage().text.toStdString();
}

TEST_F(LabelSheetsTest, OffsetsAreReadInInchesToHundredthsWithinHalfAnInch) {
    const std::pair<const char*, std::optional<LabelOffset>> cases[] = {
        {"0.05,-0.02", LabelOffset{5, -2}},
        {".5,-.5", LabelOffset{50, -50}},
        {"0,0", LabelOffset{}},
        {"+0.1, 0.10", LabelOffset{10, 10}},
        {"0.51,0", {}},
        {"0.055,0", {}},
        {"0.05", {}},
        {"a,b", {}},
        {"0,0,0", {}},
        {"-,0", {}},
        {"1,0", {}},
        {"", {}},
    };
    for (const auto& [text, offset] : cases)
        EXPECT_EQ(parseLabelOffset(text), offset) << text;
    EXPECT_EQ(labelOffsetText({5, -50}), "0.05,-0.50");
}
