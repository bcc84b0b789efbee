#include "inventory.h"

#include "reports/printedoutputs.h"

#include <algorithm>
#include <iterator>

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
              QStringList({longTitle.left(45).trimmed(), "Clock", "Clock", "", "Attic", "Hall",
                           "Acme", "Bolt", ""}));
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
