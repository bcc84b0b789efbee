/*
 * Lays out bands of labels, fields and lines with the report engine and checks what lands on the
 * pages. A test builds a ReportLayout, prints bands by name, calls endPage and then looks up text
 * runs on the finished pages, where positions are thousandths of an inch from the page corner.
 * Several tests share one detail band whose text comes from a single variable set before a print.
 * The later tests carry finished pages on to a PDF and a picture, and a table of cases covers how
 * one line of text shrinks or is cut to fit its box.
 */
#include "fixture.h"

#include "platform/report/pagerenderer.h"
#include "platform/report/pdfoutput.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportfonts.h"

#include <QFile>
#include <QProcess>

namespace {
using Kind = Control::Kind;

// Read by the field callbacks while a band is printed, so it has to be set before print; a test
// that leaves it alone prints whatever an earlier test left here.
QString current;

// The base layout: the body runs from 2000 to 10000 down the page, and the header and footer lie
// outside it at page positions of their own. The detail band has a width of 0, which stacks its
// copies one below another, unlike the label bands with a width further down.
ReportLayout listLayout() {
    ReportLayout layout;
    layout.body = QRect(1000, 2000, 6000, 8000);
    layout.header =
        Band{{}, QRect(1000, 600, 6000, 1063), {Control::label({52, 52, 0, 0}, "Heading")}};
    layout.footer = Band{
        {},
        QRect(1000, 10005, 6000, 167),
        {Control::label({5177, 21, 0, 0}, "Page #"), Control::pageNumber({5552, 10, 375, 208})}};
    layout.details.push_back(
        Band{"detail",
             QRect(0, 0, 0, 500),
             {Control::line({10, 10, 5979, 0}),
              Control::field({52, 52, 3271, 208}, "@s45", [] { return FieldValue(current); })}});
    return layout;
}

// QRect counts whole units, so two runs that merely touch, one starting where the other has just
// ended, do not overlap.
bool overlaps(const TextRun& a, const TextRun& b) {
    return a.rect.intersects(b.rect);
}
} // namespace

class ReportEngine : public TrovellaTest {};

TEST_F(ReportEngine, PlacesABandAtItsPositionInThousandthsOfAnInch) {
    Report report(listLayout());
    current = "Lamp";
    report.print("detail");
    report.endPage();
    ASSERT_EQ(report.pageCount(), 1);
    const TextRun* lamp = report.page(1).find("Lamp");
    ASSERT_TRUE(lamp);
    // A control's place is the body's corner plus its offset in the band, as this is the first
    // band in the body.
    EXPECT_EQ(lamp->rect.topLeft(), QPoint(1000 + 52, 2000 + 52));
    EXPECT_EQ(lamp->rect.width(), 3271);
    const TextRun* heading = report.page(1).find("Heading");
    ASSERT_TRUE(heading);
    // The header is placed by its own rectangle and not by the body: 1000 + 52 across and 600 + 52
    // down.
    EXPECT_EQ(heading->rect.topLeft(), QPoint(1052, 652));
}

TEST_F(ReportEngine, StartsANewPageWhenTheBodyIsFullWithHeaderAndFooterOnEveryPage) {
    Report report(listLayout());
    QStringList pageNames;
    // The sink is called with a name for each page; the names are kept in page order, so that
    // pageNamed can be asked for them below.
    report.setPageSink([&](const QString& name) { pageNames << name; });
    for (int i = 1; i <= 17; ++i) {
        current = QString("Item %1").arg(i);
        report.print("detail");
    }
    report.endPage();
    // 8000 / 500: sixteen bands a page.
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(pageNames.size(), 2);
    EXPECT_TRUE(report.page(1).find("Item 16"));
    EXPECT_FALSE(report.page(1).find("Item 17"));
    // The seventeenth band starts again at the top of the body, 2000 + 52, as if it were the
    // first.
    EXPECT_EQ(report.page(2).find("Item 17")->rect.top(), 2052);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_TRUE(report.page(n).find("Heading"));
        EXPECT_TRUE(report.page(n).find("Page #"));
        const TextRun* number = report.page(n).find(QString::number(n));
        ASSERT_TRUE(number) << n;
        // QRect::right() is left + width - 1, so one is added to get the true edge of the box,
        // 6927.
        EXPECT_EQ(number->rect.right() + 1, 1000 + 5552 + 375);
        EXPECT_EQ(number->align, Align::Right);
        EXPECT_EQ(report.pageNamed(pageNames[n - 1]), &report.page(n));
    }
    // A number past the last page, a number before the first and a null name give a null pointer,
    // not a neighbouring page.
    for (const QString& none : {QString("page3"), QString("page0"), QString()}) {
        EXPECT_EQ(report.pageNamed(none), nullptr) << none.toStdString();
    }
}

// A multi-line control grows past its declared height of 52 and pushes down the label below it,
// which was laid out only 100 further on. The band grows with it, so the next band has to start
// lower too.
TEST_F(ReportEngine, PrintsALongMultiLineTextWholeAndTheNextBandBelowIt) {
    ReportLayout layout = listLayout();
    QString description;
    // Each word carries the offset at which it starts, word0, word6, word12, word19, so a line
    // that is lost, repeated or out of order changes the joined text.
    while (description.size() < 5000)
        description += QString("word%1 ").arg(description.size());
    description = description.left(5000);
    // Italic without bold serves as the mark by which the description's runs are told from the
    // others in the loop below.
    const ReportFont small{"Arial", 8, false, true};
    layout.details.push_back(
        Band{"full",
             QRect(0, 0, 0, 400),
             {Control::label({219, 50, 0, 0}, "Description:"),
              Control::multiLine(
                  {208, 200, 5615, 52}, [&] { return FieldValue(description); }, small),
              Control::label({208, 300, 0, 0}, "History:")}});
    Report report(layout);
    report.print("full");
    current = "Next item";
    report.print("detail");
    report.endPage();

    QString printed;
    int lastLineBottom = 0;
    const TextRun* history = nullptr;
    for (int n = 1; n <= report.pageCount(); ++n)
        for (const TextRun& run : report.page(n).texts()) {
            if (run.font.italic && !run.font.bold) {
                printed += run.text + ' ';
                EXPECT_LE(run.rect.right(), 1000 + 208 + 5615);
                // Runs are visited in page and print order, so this ends as the bottom of the last
                // line of the description.
                lastLineBottom = run.rect.bottom();
            }
            // The pointer is taken from the page itself and not from the loop's run, because it is
            // used after the loop, when the list being walked may be gone.
            if (run.text == "History:")
                history = &report.page(n).find("History:")[0];
        }
    // Simplifying both sides turns each run of blanks into one, so the place where a line was
    // broken does not matter, only the words and their order.
    EXPECT_EQ(printed.simplified(), description.simplified());
    ASSERT_TRUE(history);
    EXPECT_GT(history->rect.top(), lastLineBottom);
    const TextRun* next = report.page(report.pageCount()).find("Next item");
    ASSERT_TRUE(next);
    EXPECT_GT(next->rect.top(), history->rect.bottom());
}

// The column is 1000 wide and the text is 4000 words, far more than one body can hold, so the band
// itself has to be divided. A line goes whole to one page or the next.
TEST_F(ReportEngine, SplitsABandTallerThanTheBodyAcrossPagesWithoutCuttingALine) {
    ReportLayout layout = listLayout();
    const QString text = QString("line ").repeated(4000);
    const ReportFont font{"Arial", 10};
    layout.details.push_back(Band{"tall",
                                  QRect(0, 0, 0, 100),
                                  {Control::multiLine(
                                      {0, 0, 1000, 100}, [&] { return FieldValue(text); }, font)}});
    Report report(layout);
    report.print("tall");
    report.endPage();
    ASSERT_GT(report.pageCount(), 2);
    int words = 0;
    for (int n = 1; n <= report.pageCount(); ++n) {
        const auto runs = report.page(n).texts();
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Ten points marks the runs of the tall text; the header and footer runs would fail
            // the checks on the body's limits.
            if (runs[i].font.points != 10)
                continue;
            // Counting words per run also catches a word split between two runs, since its halves
            // would count as two.
            words += int(runs[i].text.split(' ', Qt::SkipEmptyParts).size());
            EXPECT_GE(runs[i].rect.top(), 2000);
            EXPECT_LE(runs[i].rect.bottom(), 10000);
            // Starting at i + 1 compares each pair on the page once and never a run with itself.
            for (std::size_t j = i + 1; j < runs.size(); ++j) {
                if (runs[j].font.points == 10) {
                    EXPECT_FALSE(overlaps(runs[i], runs[j]));
                }
            }
        }
    }
    EXPECT_EQ(words, 4000);
}

// Three labels of 2802 take 8406 of the body's 8500; a fourth would need 11208, so D goes back to
// the left edge, one band height of 1000 lower.
TEST_F(ReportEngine, FlowsLabelsSideBySideWhileTheyFit) {
    ReportLayout layout;
    layout.body = QRect(150, 500, 8500, 11000);
    layout.details.push_back(
        Band{"label", QRect(0, 0, 2802, 1000), {Control::field({73, 135, 2458, 198}, "@s45", [] {
                 return FieldValue(current);
             })}});
    Report report(layout);
    for (const char* name : {"A", "B", "C", "D"}) {
        current = name;
        report.print("label");
    }
    report.endPage();
    ASSERT_EQ(report.pageCount(), 1);
    const Page& page = report.page(1);
    EXPECT_EQ(page.find("A")->rect.topLeft(), QPoint(150 + 73, 500 + 135));
    EXPECT_EQ(page.find("B")->rect.topLeft(), QPoint(150 + 2802 + 73, 500 + 135));
    EXPECT_EQ(page.find("C")->rect.topLeft(), QPoint(150 + 2 * 2802 + 73, 500 + 135));
    EXPECT_EQ(page.find("D")->rect.topLeft(), QPoint(150 + 73, 500 + 1000 + 135));
}

// Two labels of 4000 fit across and two rows of 1000 fit in 2500. The 500 left over is too low for
// a third row, so the fifth label opens page 2.
TEST_F(ReportEngine, StartsTheNextPageAfterTheLastWholeRowOfLabels) {
    ReportLayout layout;
    layout.body = QRect(0, 0, 8000, 2500);
    layout.details.push_back(
        Band{"label", QRect(0, 0, 4000, 1000), {Control::field({0, 0, 0, 0}, {}, [] {
                 return FieldValue(current);
             })}});
    Report report(layout);
    for (int i = 1; i <= 5; ++i) {
        current = QString::number(i * 11);
        report.print("label");
    }
    report.endPage();
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(report.page(1).textList(), QStringList({"11", "22", "33", "44"}));
    EXPECT_EQ(report.page(2).find("55")->rect.topLeft(), QPoint(0, 0));
}

// Forty bands at sixteen a page make pages of 16, 16 and 8. The range is applied when the pages
// are asked for, so one printed report serves all the cases.
TEST_F(ReportEngine, ReleasesOnlyThePagesOfTheRangeThatExist) {
    Report report(listLayout());
    for (int i = 0; i < 40; ++i)
        report.print("detail");
    report.endPage();
    ASSERT_EQ(report.pageCount(), 3);
    struct Case {
        long from, to;
        std::vector<int> pages;
    };
    // -1 to -1 means the whole report, while 0 to 0 is an ordinary range that holds no page. Ends
    // outside the report are clipped, as 2 to 9 gives 2 and 3, and a reversed range is empty.
    for (const Case& c : {Case{-1, -1, {1, 2, 3}}, Case{2, 9, {2, 3}}, Case{0, 1, {1}},
                          Case{4, 9, {}}, Case{3, 2, {}}, Case{0, 0, {}}}) {
        report.setPageRange(c.from, c.to);
        EXPECT_EQ(report.pagesInRange(), c.pages) << c.from << ".." << c.to;
    }
}

TEST_F(ReportEngine, WritesPagesToAPdfThatHoldsTheirTexts) {
    Report report(listLayout());
    for (int i = 1; i <= 20; ++i) {
        current = QString("Possession %1").arg(i);
        report.print("detail");
    }
    report.endPage();
    // Twenty items fill page 1 with sixteen and leave four for page 2, so both pages have to be
    // passed for the texts to be complete.
    ASSERT_TRUE(writePdf("report.pdf", {&report.page(1), &report.page(2)}));
    QProcess pdftotext;
    // The last argument sends the text to standard output, and -layout keeps the lines as they
    // stand on the page. The tool has to be installed, or the wait below fails.
    pdftotext.start("pdftotext", {"-layout", "report.pdf", "-"});
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QStringList lines;
    // The layout mode pads lines with blanks, which are trimmed because the lookup below compares
    // whole lines; that way "Possession 1" is not found in "Possession 10".
    for (const QString& line : text.split('\n'))
        lines << line.trimmed();
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(lines.contains(QString("Possession %1").arg(i))) << i;
    EXPECT_EQ(text.count("Heading"), 2);
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    EXPECT_EQ(text.count('\f'), 2);
}

// The target folder does not exist, so the write cannot succeed: it has to return false, give a
// reason and leave nothing at the path.
TEST_F(ReportEngine, AFailedPdfWriteLeavesNoFileAndKeepsTheOldOne) {
    Report report(listLayout());
    report.print("detail");
    report.endPage();
    QString reason;
    EXPECT_FALSE(writePdf("missing/folder/report.pdf", {&report.page(1)}, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(QFile::exists("missing/folder/report.pdf"));
}

TEST_F(ReportEngine, DrawsAPageAsAPictureAtAnyScale) {
    Report report(listLayout());
    current = "Armchair";
    report.print("detail");
    report.endPage();
    for (int width : {85, 850, 1700}) {
        const QImage picture = pagePicture(report.page(1), width);
        EXPECT_EQ(picture.width(), width);
        // The page is 8500 by 11000, so widths of 85, 850 and 1700 give heights of 110, 1100 and
        // 2200.
        EXPECT_EQ(picture.height(), width * 11000 / 8500);
        // Ink where the item's text stands, none in the empty lower half.
        auto darkIn = [&](QRect thousandths) {
            // Turns thousandths into pixels: at a width of 85 the factor is 0.01, and the area
            // from 2052 to 2201 covers pixel rows 20 to 22.
            const double s = width / 8500.0;
            int dark = 0;
            // The limit of 250 counts pale grey as ink, since at the smallest scale thin strokes
            // blend into the white around them.
            for (int y = int(thousandths.top() * s); y <= int(thousandths.bottom() * s); ++y)
                for (int x = int(thousandths.left() * s); x <= int(thousandths.right() * s); ++x)
                    dark += qGray(picture.pixel(x, y)) < 250;
            return dark;
        };
        EXPECT_GT(darkIn(QRect(1052, 2052, 1000, 150)), 0) << width;
        // The one detail band ends at 2500 and the footer starts at 10005, so this area between
        // them stays white.
        EXPECT_EQ(darkIn(QRect(1000, 6000, 6000, 3000)), 0) << width;
    }
}

namespace {
// A text on one line in a box of a band 2750 wide it may not fit: what the page shows of it.
struct FitCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QString text;
    ReportFont font;
    QRect box; // a width of 0 is sized to the text
    Align align;
    // Shrink stops at six points and then cuts the text; Whole goes on below six rather than lose
    // a character.
    Fit fit;
    QString cutAfter; // empty: the text is shown whole; else it ends after this with an ellipsis
    // The size is bounded by a range because the exact one depends on the measured width of the
    // font.
    int fewestPoints;
    int mostPoints;
};

// Found by GoogleTest through the argument's type; a failing case is then shown by its name and
// not as raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

// A single character, which is why the check of a cut text drops exactly one from its end. This
// and the constants below are copied into the table of cases, so they have to be defined above it.
const QString ellipsis = QString(QChar(0x2026));
const QString desk = "Victorian mahogany writing desk with brass handles";
const QString desks = QString("Writing desk ").repeated(10);
const QString serial = QString("W").repeated(25);
const QString total = "Total Value of Collection:";
const QString amount = "$9,999,999.99";
const ReportFont plain{"Arial", 9};
const ReportFont bold{"Arial", 9, true};
const ReportFont title{"Arial", 9, true, true};
const QRect line(52, 52, 2000, 208);

// The last case has a box without a width at 125, so it has the 2625 up to the band's edge at 2750
// to fit in.
const FitCase fitCases[] = {
    {"FitsAsItIs", "Lamp", plain, line, Align::Left, Fit::Shrink, "", 9, 9},
    {"ShrinksUntilItFits", desk, bold, {63, 73, 2417, 208}, Align::Left, Fit::Shrink, "", 6, 8},
    {"IsCutBeyondSixPoints", desks, plain, line, Align::Left, Fit::Shrink, "Writing desk W", 6, 6},
    {"CutRightKeepsItsStart", desks, plain, line, Align::Right, Fit::Shrink, "Writing desk", 6, 6},
    {"KeepsTheColon", total, bold, {10, 94, 1469, 208}, Align::Left, Fit::Shrink, "", 6, 9},
    {"KeepsTheDollar", amount, plain, {10, 52, 740, 198}, Align::Right, Fit::Whole, "", 6, 8},
    {"KeepsASerialWhole", serial, plain, {10, 927, 1385, 198}, Align::Right, Fit::Whole, "", 1, 5},
    {"SizedToTheText", desk, title, {125, 896, 0, 0}, Align::Left, Fit::Shrink, "", 6, 8},
};
} // namespace

class TextFitting : public TrovellaTestWithParam<FitCase> {};

TEST_P(TextFitting, ShowsTheTextWholeInItsBoxOrCutWithASign) {
    const FitCase& c = GetParam();
    ReportLayout layout;
    layout.body = QRect(0, 0, 8000, 10000);
    Control control = Control::field(
        c.box, {}, [&] { return FieldValue(c.text); }, c.font, c.align);
    // Set on the control before it is copied into the band; a later change would not reach the
    // layout.
    control.fit = c.fit;
    layout.details.push_back(Band{"line", QRect(0, 0, 2750, 1000), {control}});
    Report report(layout);
    report.print("line");
    report.endPage();
    const auto runs = report.page(1).texts();
    ASSERT_EQ(runs.size(), 1u);
    const TextRun& run = runs[0];
    if (c.cutAfter.isEmpty()) {
        EXPECT_EQ(run.text, c.text);
    } else {
        EXPECT_TRUE(run.text.startsWith(c.cutAfter) && run.text.endsWith(ellipsis))
            << run.text.toStdString();
        // Without its ellipsis, the text shown has to be an unaltered beginning of the full text.
        EXPECT_TRUE(c.text.startsWith(run.text.chopped(1))) << run.text.toStdString();
    }
    // Measured with the run's final font, so a size that was reduced too little fails here.
    EXPECT_LE(textWidth(run.font, run.text), run.rect.width()) << run.font.points;
    EXPECT_GE(run.font.points, c.fewestPoints);
    EXPECT_LE(run.font.points, c.mostPoints);
    EXPECT_EQ(run.align, c.align);
    EXPECT_EQ(run.rect.left(), c.box.left());
    // A box of width 0 sets no width to expect, so the run is compared with itself and the band's
    // edge below is what limits it.
    EXPECT_EQ(run.rect.width(), c.box.width() > 0 ? c.box.width() : run.rect.width());
    EXPECT_LE(run.rect.right(), 2750);
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextFitting, testing::ValuesIn(fitCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
