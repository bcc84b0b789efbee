/*
 * Checks where labels, their texts and the calibration outlines land on the paper, and how a start
 * label and an offset change that. The parameterized tests run over the sheets table, comparing
 * captured pages with rectangles worked out from the published inches; the later tests cover
 * single stocks, menu texts, settings and dialogs. Pages are measured in thousandths of an inch
 * with y growing downwards, while a LabelOffset counts hundredths, hence the factor of 10 wherever
 * the two meet. Expected windows and messages are scripted before the call that opens them,
 * because that call does not return until they are answered.
 */
#include "inventory.h"
#include "tempfolder.h"

#include "platform/settings.h"
#include "reports/printedoutputs.h"
#include "storage/fieldnames.h"

#include "reports/reports.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QSpinBox>
#include <algorithm>
#include <iterator>
#include <set>

namespace {
// The number is padded to three digits so that sorting by title keeps the items in the order made,
// and the first label holds "Item 001".
std::vector<TestItem> numberedItems(int count) {
    std::vector<TestItem> items;
    for (int n = 1; n <= count; ++n)
        items.push_back({.item = QString("Item %1").arg(n, 3, 10, QChar('0')), .room = "Hall"});
    return items;
}

// The pointers lead into the page's own items, so the page must outlive the result: never pass a
// temporary.
std::vector<const TextRun*> titles(const Page& page) {
    std::vector<const TextRun*> runs;
    for (const PageItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text.startsWith("Item "))
            runs.push_back(run);
    return runs;
}

// Where the labels lie on the stock's sheets, in inches, as their maker gives them.
struct Published {
    // Width and height are those of the label itself; top and left place the first label on the
    // paper.
    double width;
    double height;
    int columns;
    int rows;
    double top;
    double left;
    // Measured from one label's edge to the same edge of the next, so it includes the gap. On the
    // 5160, 2.75 across less 2.625 of width leaves 0.125" between columns.
    double across; // pitch
    double down;
};

// What one stock is expected to give. page and firstTitle are in thousandths of an inch, labels in
// inches, and perPage has to equal columns times rows.
struct Sheet {
    const char* name;
    LabelStock stock;
    int perPage;
    QSize page;
    QPoint firstTitle;
    int points;
    Published labels;
    int unprintable = 250; // the paper's edge no row reaches: none on a roll's label
};

// A roll's label, its size in millimetres across and down, one to a page.
Published rollLabel(double width, double height) {
    // The pitch equals the size, as nothing follows on the page. The page sizes in the table are
    // these rounded up to whole thousandths so that the label fits: 28 / 25.4 is 1.1024", and the
    // page is 1103 high.
    return {width / 25.4, height / 25.4, 1, 1, 0, 0, width / 25.4, height / 25.4};
}

void PrintTo(const Sheet& s, std::ostream* os) {
    *os << s.name;
}

// Rows that leave out the last member get the edge of 250; the rolls set it to 0. The names end up
// in the test names, so they must be unique and free of punctuation.
const Sheet sheets[] = {
    {"Avery5160",
     LabelStock::Avery5160,
     30,
     {8500, 11000},
     {150 + 98, 500 + 135},
     9,
     {2.625, 1, 3, 10, 0.5, 0.1875, 2.75, 1.0}},
    {"AudioCassette5198",
     LabelStock::AudioCassette5198,
     12,
     {8500, 11000},
     {573, 635},
     9,
     {3.5, 1.667, 2, 6, 0.5, 0.5, 4.0, 1.667}},
    {"BusinessCards5371",
     LabelStock::BusinessCards5371,
     10,
     {8500, 11000},
     {979, 895},
     9,
     {3.5, 2, 2, 5, 0.5, 0.75, 3.5, 2.0}},
    {"Diskette5196",
     LabelStock::Diskette5196,
     9,
     {8500, 11000},
     {265, 1406},
     9,
     {2.75, 2.75, 3, 3, 0.5, 0.125, 2.75, 3.0}},
    // Cards of the size of the cells, two filling the paper's height.
    {"NoteCard5315",
     LabelStock::NoteCard5315,
     2,
     {11000, 8500},
     {573, 552},
     10,
     {5.5, 4.25, 1, 2, 0, 0.25, 5.5, 4.25}},
    {"ReturnAddress5167",
     LabelStock::ReturnAddress5167,
     80,
     {8500, 11000},
     {353, 573},
     8,
     {1.75, 0.5, 4, 20, 0.5, 0.28125, 2.0625, 0.5}},
    {"FileFolder5066",
     LabelStock::FileFolder5066,
     30,
     {8500, 11000},
     {948, 581},
     8,
     {3.4375, 0.6667, 2, 15, 0.5, 0.53125, 4.0, 0.6667}},
    {"AssetTag22805",
     LabelStock::AssetTag22805,
     24,
     {8500, 11000},
     {881, 620},
     8,
     {1.5, 1.5, 4, 6, 0.5, 0.78125, 1.8125, 1.7}},
    {"Roll30252", LabelStock::Roll30252, 1, {3504, 1103}, {100, 100}, 9, rollLabel(89, 28), 0},
    {"Roll30334", LabelStock::Roll30334, 1, {2245, 1260}, {100, 100}, 9, rollLabel(57, 32), 0},
    {"RollDK11201", LabelStock::RollDK11201, 1, {3544, 1142}, {100, 100}, 9, rollLabel(90, 29), 0},
    {"RollDK11204", LabelStock::RollDK11204, 1, {2126, 670}, {100, 100}, 8, rollLabel(54, 17), 0},
};

// The published labels of the sheet, row by row, in thousandths of an inch.
std::vector<QRectF> publishedLabels(const Published& p) {
    std::vector<QRectF> labels;
    // n % columns is the column and the whole division n / columns the row. For n = 4 on the 5160
    // both are 1, so left is 1000 * (0.1875 + 2.75) = 2937.5 and top is 1000 * (0.5 + 1) = 1500.
    for (int n = 0; n < p.columns * p.rows; ++n)
        labels.emplace_back(1000 * (p.left + n % p.columns * p.across),
                            1000 * (p.top + n / p.columns * p.down), 1000 * p.width,
                            1000 * p.height);
    return labels;
}

// The label of the sheet a text is printed on: the one its middle lies in.
std::optional<QRectF> labelUnder(const std::vector<QRectF>& labels, const QRect& text) {
    // Going by the middle still finds the label when a text sticks out over its edge, so the
    // caller can report which text strays. A middle lying in a gap gives nullopt.
    for (const QRectF& label : labels)
        if (label.contains(QRectF(text).center()))
            return label;
    return std::nullopt;
}
} // namespace

class LabelSheet : public TrovellaTestWithParam<Sheet>, protected WithInventory {};

TEST_P(LabelSheet, FillsAPageWithTheRowsThatStayOnThePaper) {
    const Sheet& s = GetParam();
    // One item more than a sheet holds, so that a second page must start, with its title at the
    // same place as on the first.
    makeInventory(inventory, numberedItems(s.perPage + 1));
    const std::vector<Page> pages = capturePages(inventory, labelSheet(s.stock));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size, s.page);
    const auto first = titles(pages[0]);
    ASSERT_EQ(int(first.size()), s.perPage);
    EXPECT_EQ(first.front()->text, "Item 001");
    EXPECT_EQ(first.front()->rect.topLeft(), s.firstTitle);
    EXPECT_TRUE(first.front()->font.bold && first.front()->font.italic);
    EXPECT_EQ(first.front()->font.points, s.points);
    // The edge is y + height because QRect::bottom() is one less. On a sheet 11000 high no text
    // may reach below 10750.
    for (const TextRun& run : pages[0].texts())
        EXPECT_LE(run.rect.y() + run.rect.height(), s.page.height() - s.unprintable)
            << run.text.toStdString();
    const auto second = titles(pages[1]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second.front()->rect.topLeft(), s.firstTitle);
}

TEST_P(LabelSheet, TheSheetsLabelsAreThePublishedOnes) {
    const Sheet& s = GetParam();
    const std::vector<QRectF> expected = publishedLabels(s.labels);
    const std::vector<QRectF> labels = sheetLabels(s.stock);
    // Asserted first, since the loop indexes both vectors by the same n.
    ASSERT_EQ(labels.size(), expected.size());
    EXPECT_EQ(int(labels.size()), s.perPage);
    for (std::size_t n = 0; n < labels.size(); ++n) {
        // Compared almost exactly, as label edges may be fractions of a thousandth: the 5160
        // starts at 187.5.
        EXPECT_NEAR(labels[n].left(), expected[n].left(), 1e-6) << n;
        EXPECT_NEAR(labels[n].top(), expected[n].top(), 1e-6) << n;
        EXPECT_NEAR(labels[n].width(), expected[n].width(), 1e-6) << n;
        EXPECT_NEAR(labels[n].height(), expected[n].height(), 1e-6) << n;
        EXPECT_TRUE(QRectF(QPointF(0, 0), s.page).contains(labels[n])) << n;
    }
}

// Every line of every label 0.06" or more inside the label it is printed on, however long
// its text.
TEST_P(LabelSheet, EveryLineStandsWellInsideItsLabelOnTheSheet) {
    const Sheet& s = GetParam();
    std::vector<TestItem> items;
    // With at least two items from longValues() this fills the sheet: for 30 labels it makes 16
    // rounds, 32 items or more. Whatever runs over goes to later pages, which are not looked at.
    for (int n = 0; n < s.perPage / 2 + 1; ++n)
        for (const TestItem& item : longValues())
            items.push_back(item);
    makeInventory(inventory, items);
    const std::vector<QRectF> labels = publishedLabels(s.labels);
    // Copied out of the vector, which is gone at the end of the statement.
    const Page page = capturePages(inventory, labelSheet(s.stock))[0];
    expectEveryTextFits(page);
    // A label is known by its top left corner, so the set counts different labels however many
    // lines each has. Its size at the end proves that no label of the sheet stayed empty, which
    // would otherwise pass unnoticed.
    std::set<std::pair<qreal, qreal>> printedOn;
    for (const TextRun& run : page.texts()) {
        const std::optional<QRectF> label = labelUnder(labels, run.rect);
        ASSERT_TRUE(label) << run.text.toStdString();
        printedOn.insert({label->x(), label->y()});
        EXPECT_TRUE(label->adjusted(60, 60, -60, -60).contains(QRectF(run.rect)))
            << run.text.toStdString() << " at " << run.rect.x() << "," << run.rect.y();
    }
    EXPECT_EQ(int(printedOn.size()), s.perPage);
}

TEST_P(LabelSheet, AnOffsetThatMovesALabelOffThePageGivesTheLargestThatKeepsThemOn) {
    const Sheet& s = GetParam();
    const QRectF paper(QPointF(0, 0), s.page);
    // Tells whether the whole sheet of published labels, moved by the offset, still lies on the
    // paper; an edge exactly on the paper's edge counts as on it.
    const auto onPaper = [&](LabelOffset offset) {
        return std::ranges::all_of(publishedLabels(s.labels), [&](const QRectF& label) {
            return paper.contains(label.translated(offset.x * 10, offset.y * 10));
        });
    };
    for (const LabelOffset asked :
         {LabelOffset{}, LabelOffset{5, -2}, LabelOffset{-50, -50}, LabelOffset{50, 50}}) {
        const LabelOffset kept = offsetKeepingLabelsOnPage(s.stock, asked);
        EXPECT_TRUE(onPaper(kept)) << asked.x << "," << asked.y;
        // Both directions in one: an offset that fits must come back unchanged, and one that does
        // not must come back changed.
        EXPECT_EQ(kept == asked, onPaper(asked)) << asked.x << "," << asked.y;
        // A hundredth further the way asked moves a label off.
        const auto further = [](int from, int towards) {
            // One step from the first value towards the second, or none if they are equal. For the
            // 5160 asked to move by -50, -18 is kept and the step gives -19: 190 thousandths, more
            // than the left margin of 187.5.
            return from + (towards > from) - (towards < from);
        };
        // An axis granted in full is skipped, as there is no limit to test on it.
        if (kept.x != asked.x) {
            EXPECT_FALSE(onPaper({further(kept.x, asked.x), kept.y})) << asked.x;
        }
        if (kept.y != asked.y) {
            EXPECT_FALSE(onPaper({kept.x, further(kept.y, asked.y)})) << asked.y;
        }
    }
}

TEST_P(LabelSheet, StartsAtTheChosenLabelAndFillsTheSheetsAfterIt) {
    const Sheet& s = GetParam();
    ASSERT_EQ(labelsPerSheet(s.stock), s.perPage);
    if (s.perPage == 1)
        GTEST_SKIP() << "a roll's page is its one label";
    // Texts are laid out in these cells, whose pitch can differ from that of the labels: titles on
    // the 5160 are 2802 apart, its labels 2750. The expected shift of the first title is therefore
    // taken from the cells.
    const std::vector<QRect> cells = labelCells(s.stock);
    const std::vector<QRectF> labels = publishedLabels(s.labels);
    makeInventory(inventory, numberedItems(2 * s.perPage));
    // Twice a sheet's items always make three pages here. With 30 labels, starting at 2 gives 29 +
    // 30 + 1 items, starting at 30 gives 1 + 30 + 29.
    for (int start : {2, s.perPage}) {
        const std::vector<Page> pages =
            capturePages(inventory, labelSheet(s.stock, {.start = start}));
        ASSERT_EQ(pages.size(), 3u) << start;
        // The labels before the start are taken as used, so no text, not even a blank line's, may
        // touch them.
        for (const TextRun& run : pages[0].texts())
            for (int n = 0; n < start - 1; ++n)
                EXPECT_FALSE(labels[n].intersects(run.rect)) << run.text.toStdString();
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
    makeInventory(inventory, numberedItems(s.perPage + 1));
    const std::vector<Page> unmoved = capturePages(inventory, labelSheet(s.stock));
    // labelSheet applies the offset as given, even {-50, 50}, which offsetKeepingLabelsOnPage
    // would cut down for the 5160. {5, -2} moves everything 50 to the right and 20 up.
    for (const LabelOffset offset : {LabelOffset{5, -2}, LabelOffset{-50, 50}}) {
        const std::vector<Page> moved =
            capturePages(inventory, labelSheet(s.stock, {.offset = offset}));
        ASSERT_EQ(moved.size(), unmoved.size());
        for (std::size_t p = 0; p < moved.size(); ++p) {
            const std::vector<TextRun> before = unmoved[p].texts(), after = moved[p].texts();
            // Counts all page items, not just the texts, so that nothing is dropped or added by
            // moving.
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
    // Drives the report by hand, without runReport and its windows: print the one detail, end the
    // page, then read it. Pages count from 1, and the page is returned by value because the report
    // ends with this function.
    const ReportLayout layout = calibrationPage(stock, offset, "Test Labels (1\" x 2\")");
    Report report(layout);
    report.print(layout.details.front().name);
    report.endPage();
    EXPECT_EQ(report.pageCount(), 1);
    return report.page(1);
}

TEST_P(LabelSheet, CalibrationPageOutlinesEachLabelOfASheetMovedByTheOffset) {
    const Sheet& s = GetParam();
    if (isLabelRoll(s.stock))
        GTEST_SKIP() << "a roll's label is its page, fed by its printer";
    // Note cards fill the paper's height: they are moved across only.
    const LabelOffset offset = offsetKeepingLabelsOnPage(s.stock, {5, -2});
    makeInventory(inventory, numberedItems(s.perPage));
    const std::vector<Page> sheet =
        capturePages(inventory, labelSheet(s.stock, {.offset = offset}));
    const auto printed = titles(sheet[0]);
    const Page page = calibration(s.stock, offset);
    EXPECT_EQ(page.size, s.page);
    std::vector<QRect> outlines;
    // Outlines are the boxes without a valid fill.
    for (const PageItem& item : page.items)
        if (const auto* box = std::get_if<BoxItem>(&item); box && !box->fill.isValid())
            outlines.push_back(box->rect);
    const std::vector<QRectF> labels = publishedLabels(s.labels);
    ASSERT_EQ(outlines.size(), labels.size());
    ASSERT_EQ(printed.size(), outlines.size());
    for (std::size_t n = 0; n < outlines.size(); ++n) {
        const QRectF label = labels[n].translated(offset.thousandths());
        // Outlines lie on whole thousandths and so may be half a unit off: 187.5 + 50 = 237.5 has
        // to become 237 or 238. The far edges use x + width and y + height since QRect::right()
        // and bottom() are one less.
        EXPECT_NEAR(outlines[n].left(), label.left(), 0.5) << n;
        EXPECT_NEAR(outlines[n].top(), label.top(), 0.5) << n;
        EXPECT_NEAR(outlines[n].x() + outlines[n].width(), label.right(), 0.5) << n;
        EXPECT_NEAR(outlines[n].y() + outlines[n].height(), label.bottom(), 0.5) << n;
        EXPECT_TRUE(QRect(QPoint(0, 0), page.size).contains(outlines[n])) << n;
        // Ties the two outputs together: the nth title of a real sheet with the same offset must
        // lie in the nth outline, which also needs both to go row by row.
        EXPECT_TRUE(outlines[n].contains(printed[n]->rect)) << printed[n]->text.toStdString();
    }
    expectEveryTextFits(page);
    EXPECT_TRUE(page.find("Calibration Page: Test Labels (1\" x 2\")"));
    EXPECT_TRUE(page.find(offset.y ? "Labels moved 0.05\" right and 0.02\" up"
                                   : "Labels moved 0.05\" right"));
}

INSTANTIATE_TEST_SUITE_P(Stocks, LabelSheet, testing::ValuesIn(sheets),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

class LabelSheetsTest : public TrovellaTest, protected WithInventory {};

TEST_F(LabelSheetsTest, FourItemsFillOneRowOfThreeAndOneAtTheLeft) {
    makeInventory(inventory, numberedItems(4));
    const std::vector<Page> pages = capturePages(inventory, labelSheet(LabelStock::Avery5160));
    ASSERT_EQ(pages.size(), 1u);
    std::vector<QPoint> at;
    // Three titles go across, 2802 apart, and the fourth returns to the left one row, 1000,
    // further down.
    for (const TextRun* run : titles(pages[0]))
        at.push_back(run->rect.topLeft());
    EXPECT_EQ(at,
              (std::vector<QPoint>{{248, 635}, {248 + 2802, 635}, {248 + 5604, 635}, {248, 1635}}));
}

TEST_F(LabelSheetsTest, LabelsShowFieldValuesInTitleOrderAndLeaveBlankLinesInPlace) {
    const QString longTitle = "Antique oak roll-top writing desk with brass handles and a top";
    // Given out of order on purpose: the long title sorts first, and of the two Clocks the one in
    // the Attic comes before the one in the Hall.
    makeInventory(inventory,
                  {{.item = "Clock", .category = "Decor", .room = "Hall"},
                   {.item = "Clock", .category = "Decor", .room = "Attic", .brand = "Bolt"},
                   {.item = longTitle, .brand = "Acme"},
                   {.item = "Gone", .deleted = true}});
    const Page page = capturePages(inventory, labelSheet(LabelStock::Avery5160))[0];
    // The area covers the first row of labels, read line by line across them: three titles, three
    // rooms, three brands. The empty strings show that a missing room or brand keeps its line, so
    // later lines do not move up.
    EXPECT_EQ(textsWithin(page, QRect(0, 0, 8500, 1500)),
              QStringList({cutByField(longTitle, 45), "Clock", "Clock", "", "Attic", "Hall", "Acme",
                           "Bolt", ""}));
    EXPECT_FALSE(page.find("Gone"));
    EXPECT_FALSE(page.find("Room"));
}

TEST_F(LabelSheetsTest, FileFolderLabelsRightAlignTheSerialNumber) {
    makeInventory(inventory, {{.item = "Lamp", .room = "Hall", .serial = "SN-42"}});
    const Page page = capturePages(inventory, labelSheet(LabelStock::FileFolder5066))[0];
    const TextRun* serial = page.find("SN-42");
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->align, Align::Right);
    // Comes to left 1531 and top 894, ending at 3614 across and 1082 down, inside the first label,
    // which ends at 3968.75 and 1166.7.
    EXPECT_EQ(serial->rect, QRect(750 + 781, 670 - 120 + 344, 2083, 188));
    const Page avery = capturePages(inventory, labelSheet(LabelStock::Avery5160))[0];
    EXPECT_FALSE(avery.find("SN-42"));
}

TEST_F(LabelSheetsTest, MenuTextsCarryTheInchMarks) {
    std::vector<PrintedOutput> labels;
    // Keeps the order of printedOutputs(), so the indexes below are places in the menu. The two
    // calls must give one and the same list for the iterators to belong together.
    std::copy_if(printedOutputs().begin(), printedOutputs().end(), std::back_inserter(labels),
                 [](const PrintedOutput& o) { return o.menu == OutputMenu::Labels; });
    // The twelve stocks, in the order of the sheets table as far as they are checked here, and the
    // box label at the end.
    ASSERT_EQ(labels.size(), 13u);
    EXPECT_EQ(menuText(labels.front(), FieldNames{}), "Print Address Labels (1\" x 2.63\")");
    EXPECT_EQ(menuText(labels[6], FieldNames{}), "Print File Folder Labels (.5\" x 3\")");
    EXPECT_EQ(labels[6].control, Feq::FILEFOLDER5066);
    EXPECT_EQ(menuText(labels[7], FieldNames{}), "Print Asset Tags (1.5\" x 1.5\")");
    EXPECT_EQ(menuText(labels[11], FieldNames{}), "Print Label Roll DK-11204 (17 x 54 mm)");
    EXPECT_EQ(menuText(labels.back(), FieldNames{}), "Print Box Label...");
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
            // Marks start at 300 and stop 250 before the far edge. Across a page of 8500 that is
            // 300 to 8200, 80 marks; since the sets are compared whole, a missing or an extra tick
            // fails.
            for (int at = 300; at <= length - 250; at += 100)
                tenths.insert(at);
            EXPECT_EQ(marks, tenths);
        }
        // The numbers follow the same limit: 1 to 8 on a page 8500 wide, 1 to 10 on one of 11000.
        for (int inch = 1; inch * 1000 <= page.size.width() - 250; ++inch)
            EXPECT_TRUE(page.find(QString::number(inch))) << inch;
        EXPECT_TRUE(page.find("Labels not moved"));
    }
}

TEST_F(LabelSheetsTest, TheMenusSheetAsksWhereToStartAndTakesTheKeptOffset) {
    // Stored under the stock's key before the report is made; it must show up in the title's place
    // below as 50 to the right and 20 up, although the offset is not passed to labelSheetToPrint.
    ASSERT_TRUE(keepLabelOffset(settingsFile, "5160", {5, -2}));
    makeInventory(inventory, numberedItems(2));
    int offered = 0;
    const std::vector<Page> pages = capturePages(
        inventory, labelSheetToPrint(LabelStock::Avery5160, settingsFile, {}, {}, inventory),
        "Generating Report", [&] {
            script().expectWindow("Start at Label", [&](QDialog& d) {
                auto* start = d.findChild<QSpinBox*>("START");
                // The highest start offered is the number of labels on a sheet. It is kept in a
                // variable and checked once the report has run.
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
    EXPECT_EQ(printed[0]->rect.topLeft(), QPoint(248 + 2802 + 50, 635 + 1000 - 20));
}

TEST_F(LabelSheetsTest, CancelWhereToStartPrintsNothing) {
    makeInventory(inventory, numberedItems(2));
    // The window of the report opens first and the question comes while it is shown, so they are
    // scripted in this order. No preview is scripted, as none may follow a cancel.
    script().expectWindow("Generating Report");
    script().expectWindow("Start at Label", [](QDialog& d) {
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    EXPECT_EQ(runReport(labelSheetToPrint(LabelStock::Avery5160, settingsFile, {}, {}, inventory),
                        inventory),
              ReportOutcome::Cancelled);
}

TEST_F(LabelSheetsTest, AKeptOffsetThatCannotBeReadIsToldAndNotUsed) {
    // Written past keepLabelOffset to get a value into the file that is beyond the half inch
    // parseLabelOffset accepts.
    ASSERT_TRUE(Settings::put(settingsFile, "LabelOffsets", "5160", "0.75,0"));
    script().expectMessage("Label Calibration");
    EXPECT_EQ(labelOffset(settingsFile, "5160"), LabelOffset{});
    EXPECT_TRUE(script().lastMessage().text.contains("\"0.75,0\""))
        << script().lastMessage().text.toStdString();
}

TEST_F(LabelSheetsTest, OffsetsThatCannotBeKeptAreToldAndTheWindowStaysOpen) {
    // An empty plain file takes the name that the settings file's folder would need, so the file
    // blocker/Settings.ini cannot be created.
    QFile blocker("blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // -1 is neither Rejected (0) nor Accepted (1), so the check at the end also shows that the
    // window was really answered.
    int afterOk = -1;
    script().expectWindow("Label Calibration", [&](QDialog& d) {
        d.findChild<QDoubleSpinBox*>("HORIZONTAL")->setValue(0.1);
        d.findChild<QPushButton*>("OK")->click();
        // After an OK that could not save, the result is still Rejected and the window is open, so
        // it takes CANCEL to close it.
        afterOk = d.result();
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    script().expectMessage("Label Calibration");
    labelCalibration(QDir::current().absoluteFilePath("blocker/Settings.ini"));
    EXPECT_EQ(afterOk, int(QDialog::Rejected));
    EXPECT_TRUE(script().lastMessage().text.startsWith("The offsets could not be written to " +
                                                       QDir::current().absoluteFilePath("blocker")))
        << script().lastMessage().text.toStdString();
}

TEST_F(LabelSheetsTest, OffsetsThatMoveLabelsOffThePageAreRefusedAndTheLargestNamed) {
    int afterPrint = -1, afterOk = -1, shownAfterOk = -1;
    script().expectWindow("Label Calibration", [&](QDialog& d) {
        auto* stock = d.findChild<QComboBox*>("STOCK");
        auto* horizontal = d.findChild<QDoubleSpinBox*>("HORIZONTAL");
        auto* vertical = d.findChild<QDoubleSpinBox*>("VERTICAL");
        // Half an inch up just fits the 5160's top margin of 0.5", but half an inch to the left
        // exceeds its 0.1875". So the message names -0.18 across and leaves -0.50 down.
        horizontal->setValue(-0.5);
        vertical->setValue(-0.5);
        d.findChild<QPushButton*>("PRINTPAGE")->click();
        afterPrint = d.result();
        // Switches to another stock before OK, so that the offset at fault is out of sight. The
        // refusal must bring back the stock it belongs to, index 0.
        stock->setCurrentIndex(1);
        d.findChild<QPushButton*>("OK")->click();
        afterOk = d.result();
        shownAfterOk = stock->currentIndex();
        // Now the largest offset named is entered for the stock shown again. OK accepts it without
        // a message, which is why only two are expected.
        horizontal->setValue(-0.18);
        d.findChild<QPushButton*>("OK")->click();
        return d.result();
    });
    script().expectMessage("Label Calibration");
    script().expectMessage("Label Calibration");
    labelCalibration(settingsFile);
    EXPECT_EQ(afterPrint, int(QDialog::Rejected));
    EXPECT_EQ(afterOk, int(QDialog::Rejected));
    EXPECT_EQ(shownAfterOk, 0);
    ASSERT_EQ(script().messages().size(), 2u);
    for (const auto& shown : script().messages())
        EXPECT_EQ(shown.text, "An offset of -0.50,-0.50 moves Address Labels (1\" x 2.63\") off "
                              "the page. The largest offset that keeps every label on it is "
                              "-0.18,-0.50.");
    EXPECT_EQ(labelOffset(settingsFile, "5160"), (LabelOffset{-18, -50}));
}

TEST_F(LabelSheetsTest, OffsetsAreReadInInchesToHundredthsWithinHalfAnInch) {
    // An empty {} stands for no offset at all, unlike LabelOffset{}, which is a valid offset of
    // zero. Refused are values beyond 0.50, steps finer than a hundredth, and anything but two
    // numbers; a plus sign, a blank after the comma and a missing leading 0 are taken.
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
    // The text form always has a leading 0 and two decimals here, so -50 becomes "-0.50", which
    // the parser's rules above accept again.
    EXPECT_EQ(labelOffsetText({5, -50}), "0.05,-0.50");
}
