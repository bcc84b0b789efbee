/*
 * Checks savePagesAsPdf and printThroughDialog by the files they leave behind. The fixture's
 * script plays the user: each test first tells it which dialog to expect and how to answer, then
 * makes the call, because the answer must be ready when the dialog comes. Every page carries its
 * number as text, and pdftotext reads these back, so range, order and copies can be compared as a
 * list of strings. The cancel tests check that no file appears or that the old one stays as it
 * was.
 */
#include "fixture.h"

#include "platform/ui/pageprinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

namespace {
// Letter pages, each carrying "Sheet n".
std::vector<Page> sheets(int count, QSize size) {
    std::vector<Page> pages;
    // Counting starts at 1 as in a print range, so page 2 of a range must print "Sheet 2".
    for (int n = 1; n <= count; ++n)
        pages.push_back(
            Page{size, {TextRun{QRect(1000, 1000, 4000, 300), QString("Sheet %1").arg(n), {}}}});
    return pages;
}

// The result points into the given vector, which must outlive it and must not grow in the
// meantime. The tests therefore keep their pages in a local variable.
std::vector<const Page*> pointers(const std::vector<Page>& pages) {
    std::vector<const Page*> list;
    for (const Page& page : pages)
        list.push_back(&page);
    return list;
}

// The text of each page of a PDF file, in order.
QStringList pagesOf(const QString& path) {
    QProcess pdftotext;
    // The program must be on the path; "-" sends the text to standard output instead of a file.
    pdftotext.start("pdftotext", {path, "-"});
    EXPECT_TRUE(pdftotext.waitForFinished());
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty. Only that one is removed, so a blank page at the end would still count.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // Trimming drops the line breaks and blanks that come from the layout, leaving just the text
    // to compare.
    for (QString& page : pages)
        page = page.trimmed();
    return pages;
}

// A printer that writes into a PDF file, never to a printer of the machine.
struct TestPrinter {
    TestPrinter() { printer.setOutputFormat(QPrinter::PdfFormat); }
    QPrinter printer{QPrinter::HighResolution};
};

struct DialogCase {
    const char* name;
    QSize pageSize;
    int pageCount;
    // Counted from 1, both ends included. A range that covers all the pages, such as 1 to 3 of 3,
    // is shown as AllPages; a smaller one as PageRange.
    int first, last; // the range chosen before
    // What the dialog shows at first.
    QPrinter::PrintRange shownRange;
    QPageLayout::Orientation shownOrientation;
    // What the user chooses there: from 0 keeps the range shown.
    int chosenFrom, chosenTo;
    int copies;
    // Copies show in the PDF as repeated pages: two copies of pages 2 to 3 give 2, 3, 2, 3 when
    // collated and 2, 2, 3, 3 when not.
    bool collate;
    bool lastFirst;
    QStringList printed;
};
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

// Letter paper is 8.5 by 11 inches, so one unit is a thousandth of an inch. The dialog's
// orientation follows from which side is longer.
const QSize upright(8500, 11000);
const QSize sideways(11000, 8500);

struct PdfPlace {
    const char* name;
    bool documentsFolder; // the desktop's documents folder is there
    const char* chosen;   // the file the user takes in the dialog, from the working folder
};

void PrintTo(const PdfPlace& p, std::ostream* os) {
    *os << p.name;
}

class SavePdfPlace : public TrovellaTestWithParam<PdfPlace> {};

// The dialog proposes the report's name in the documents folder (the home folder where there
// is none); once written, the user is told the file's name and folder.
TEST_P(SavePdfPlace, ProposesTheDocumentsFolderAndTellsWhereThePagesWent) {
    const PdfPlace& p = GetParam();
    if (!p.documentsFolder) {
        ASSERT_TRUE(QDir("Documents").removeRecursively());
    }
    std::vector<Page> pages = sheets(2, QSize(8500, 11000));
    // The proposed file name comes from the title of the first page; the second page has none.
    pages.front().title = "Short Report - Home";
    const QString chosen = QDir::current().absoluteFilePath(p.chosen);
    // Reports must exist before a file can be written there. Where the folder is there already, as
    // for report.pdf, mkpath changes nothing.
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    script().expectFile("Save as PDF", chosen);
    script().expectMessage("Saved as PDF");
    EXPECT_TRUE(savePagesAsPdf(pointers(pages)));
    const QString folder =
        p.documentsFolder ? QDir::current().absoluteFilePath("Documents") : QDir::homePath();
    ASSERT_EQ(script().fileDialogs().size(), 1u);
    // The proposal is checked apart from the choice: in the case Elsewhere the user takes another
    // folder and another name than those offered.
    EXPECT_EQ(script().fileDialogs().front().proposed, folder + "/Short Report - Home.pdf");
    // The message must name the file chosen, not the one proposed.
    EXPECT_EQ(script().lastMessage().text, "The pages were saved as " +
                                               QFileInfo(chosen).fileName() + " in the folder " +
                                               QFileInfo(chosen).absolutePath() + ".");
    EXPECT_EQ(pagesOf(chosen), (QStringList{"Sheet 1", "Sheet 2"}));
}

INSTANTIATE_TEST_SUITE_P(Pdf, SavePdfPlace,
                         testing::Values(PdfPlace{"InTheDocumentsFolder", true,
                                                  "Documents/Short Report - Home.pdf"},
                                         PdfPlace{"Elsewhere", true, "Reports/For the insurer.pdf"},
                                         PdfPlace{"WithoutADocumentsFolder", false, "report.pdf"}),
                         [](const auto& row) { return std::string(row.param.name); });
} // namespace

class PrintDialog : public TrovellaTestWithParam<DialogCase> {};

TEST_P(PrintDialog, PrintsTheRangeAndCopiesChosenThere) {
    const DialogCase& c = GetParam();
    const std::vector<Page> pages = sheets(c.pageCount, c.pageSize);
    TestPrinter test;
    // Runs in place of the dialog, on the printer as printThroughDialog has set it up. It first
    // checks what the user would see, then sets what the user picks. It holds the case by
    // reference, so it must be called before the test ends.
    script().expectPrintDialog([&](QPrinter& printer, int offered) {
        EXPECT_EQ(offered, c.pageCount);
        EXPECT_EQ(printer.printRange(), c.shownRange);
        // With AllPages shown, the from and to values are left unchecked.
        if (c.shownRange == QPrinter::PageRange) {
            EXPECT_EQ(printer.fromPage(), c.first);
            EXPECT_EQ(printer.toPage(), c.last);
        }
        EXPECT_EQ(printer.pageLayout().orientation(), c.shownOrientation);
        // Sideways pages also go on Letter paper; just the orientation differs.
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        // -1 switches to all pages and a positive number sets a new range. With 0 neither branch
        // runs, and the range shown stays in force.
        if (c.chosenFrom == -1) {
            printer.setPrintRange(QPrinter::AllPages);
        } else if (c.chosenFrom > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.chosenFrom, c.chosenTo);
        }
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        printer.setPageOrder(c.lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        printer.setOutputFileName("printed.pdf");
        // true stands for accepting the dialog, false for cancelling it.
        return true;
    });
    // All pages are handed over, not just those from first to last, since the user can widen the
    // range: one case starts with 1 to 2 of 3, takes all with the last first, and prints 3, 2, 1.
    EXPECT_TRUE(printThroughDialog(test.printer, pointers(pages), c.first, c.last));
    EXPECT_EQ(pagesOf("printed.pdf"), c.printed);
    EXPECT_TRUE(script().messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, PrintDialog,
                         testing::Values(DialogCase{"RangeKeptTwoCollatedCopies",
                                                    upright,
                                                    4,
                                                    2,
                                                    3,
                                                    QPrinter::PageRange,
                                                    QPageLayout::Portrait,
                                                    0,
                                                    0,
                                                    2,
                                                    true,
                                                    false,
                                                    {"Sheet 2", "Sheet 3", "Sheet 2", "Sheet 3"}},
                                         DialogCase{"RangeKeptTwoCopiesUncollated",
                                                    upright,
                                                    4,
                                                    2,
                                                    3,
                                                    QPrinter::PageRange,
                                                    QPageLayout::Portrait,
                                                    0,
                                                    0,
                                                    2,
                                                    false,
                                                    false,
                                                    {"Sheet 2", "Sheet 2", "Sheet 3", "Sheet 3"}},
                                         DialogCase{"AllPagesNarrowedToTheLast",
                                                    sideways,
                                                    3,
                                                    1,
                                                    3,
                                                    QPrinter::AllPages,
                                                    QPageLayout::Landscape,
                                                    3,
                                                    3,
                                                    1,
                                                    true,
                                                    false,
                                                    {"Sheet 3"}},
                                         DialogCase{"RangeWidenedToAllLastFirst",
                                                    upright,
                                                    3,
                                                    1,
                                                    2,
                                                    QPrinter::PageRange,
                                                    QPageLayout::Portrait,
                                                    -1,
                                                    0,
                                                    1,
                                                    true,
                                                    true,
                                                    {"Sheet 3", "Sheet 2", "Sheet 1"}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// As a TEST_F this runs once and without a row of the table, so GetParam must not be called here.
TEST_F(PrintDialog, CancelPrintsNothing) {
    const std::vector<Page> pages = sheets(2, upright);
    TestPrinter test;
    script().expectPrintDialog([](QPrinter& printer, int) {
        // The name is set even though the dialog is cancelled, so that anything printed by mistake
        // would land where the test looks for it.
        printer.setOutputFileName("printed.pdf");
        return false;
    });
    EXPECT_FALSE(printThroughDialog(test.printer, pointers(pages), 1, 2));
    EXPECT_FALSE(QFile::exists("printed.pdf"));
    EXPECT_TRUE(script().messages().empty());
}

TEST_F(PrintDialog, ManyPagesShowTheirProgressAndACancelKeepsTheFileThatStood) {
    const std::vector<Page> pages = sheets(30, upright);
    QFile old("report.pdf");
    // A file of known content stands at the chosen place, so any write to it would show.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("the report before") > 0);
    old.close();
    script().expectFile("Save as PDF", QDir::current().absoluteFilePath("report.pdf"));
    // Taken at the first page written: the window lets the loop run then.
    QString shown;
    // The timer has to be set before the save, which returns only when it is done or cancelled. It
    // fires when the event loop next runs; were no progress window visible then, shown would stay
    // empty and the comparison below would fail.
    QTimer::singleShot(0, [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(window);
                progress && progress->isVisible()) {
                shown = progress->windowTitle() + ": " + progress->labelText();
                progress->cancel();
            }
    });
    EXPECT_FALSE(savePagesAsPdf(pointers(pages)));
    EXPECT_EQ(shown, "Save as PDF: Writing page 1 of 30 of the PDF file.");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old text must be there in full although the writing had begun, so an unfinished PDF may
    // not reach the chosen file.
    EXPECT_EQ(old.readAll(), "the report before");
    // After a cancel the user gets no message, neither "Saved as PDF" nor an error.
    EXPECT_TRUE(script().messages().empty());
}
