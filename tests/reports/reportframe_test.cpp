/*
 * Runs whole reports over small item files, from the progress window through the page range and
 * the preview to the printer or a PDF. Each test first queues answers for the windows, messages
 * and file choices it expects, in the order they come up, and then calls runReport, which meets
 * them on its way. Replacing the report's printItem lets a test look at the progress window, or
 * interfere, while items are being printed. What was printed is read back from the page count in
 * the preview or from the text of the PDF.
 */
#include "fixture.h"
#include "testreport.h"

#include "platform/ui/pageprinter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Answers the page range with Print for all pages.
void printAllPages() {
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QPushButton*>("OK")->click();
        return int(QDialog::Accepted);
    });
}

// Reads the preview's page count, then leaves with the given tool bar button.
void leavePreview(const char* button, QString* pages = nullptr) {
    // Captures by copy because the answer runs later, inside runReport, when this function has
    // returned. The string that pages points to must still exist then.
    script().expectWindow("Report Preview", [=](QDialog& d) {
        if (pages)
            *pages = d.findChild<QLabel*>("zone2")->text();
        d.findChild<QToolButton*>(button)->click();
        return d.result();
    });
}

// The "-" sends the text to standard output, which is read after the program has ended. If it
// cannot be started the result is empty, and the checks for item names fail.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {path, "-"});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Runs the report; the run must end cancelled without printing an item.
void expectCancelledBeforeAnyPage(Inventory& inventory) {
    // The windows that lead to the cancel must be scripted before this is called, since the run
    // starts here.
    int printed = 0;
    ReportDefinition report = itemListReport();
    report.printItem = [&](Report&) { ++printed; };
    const ReportOutcome outcome = runReport(report, inventory);
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(outcome, ReportOutcome::Cancelled);
}

// Finds the window by its title among the visible top-level ones; null when none is up.
QWidget* progressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Generating Report")
            return w;
    return nullptr;
}

// Counts the timer ticks the progress window receives.
struct TickCounter : QObject {
    int ticks = 0;
    // Returning false lets the event go on to the window, so counting does not hold up the report.
    bool eventFilter(QObject*, QEvent* e) override {
        ticks += e->type() == QEvent::Timer;
        return false;
    }
};

void runCounted(TickCounter& counter) {
    // The counter is held by reference and must outlive the run. The window's own exec keeps the
    // event loop going, so its timer really ticks.
    script().expectWindow("Generating Report", [&](QDialog& d) {
        d.installEventFilter(&counter);
        return d.exec();
    });
}
} // namespace

class ReportFrame : public TrovellaTest, protected WithInventory {
protected:
    void TearDown() override {
        // The base class finishes first. Then, however the run ended, completed or cancelled, the
        // items file must be closed with no use of it left over.
        TrovellaTest::TearDown();
        EXPECT_EQ(inventory.items.USED, 0);
        EXPECT_FALSE(inventory.items.isOpen());
    }
};

TEST_F(ReportFrame, WithNoMatchingItemShowsNoPageRangeNoPreviewAndNoMessage) {
    // An empty item file: the progress window is the one window given an answer here, since the
    // run should end before the page range.
    makeItemFile(inventory, {});
    script().expectWindow("Generating Report");
    const ReportOutcome outcome = runReport(itemListReport(), inventory);
    EXPECT_EQ(outcome, ReportOutcome::Cancelled);
    EXPECT_TRUE(script().messages().empty());
}

TEST_F(ReportFrame, PrintsTwentyFiveItemsInTheFirstTick) {
    makeItemFile(inventory, numbered(25));
    TickCounter counter;
    runCounted(counter);
    printAllPages();
    // Holds the tick in which each item was printed. Twenty-five ones mean that the first tick
    // printed them all.
    std::vector<int> tickOfItem;
    ReportDefinition report = itemListReport();
    report.printItem = [&](Report& r) {
        tickOfItem.push_back(counter.ticks);
        r.print("detail");
    };
    int ticksAtPreview = 0;
    script().expectWindow("Report Preview", [&](QDialog& d) {
        // Still 1 when the preview opens, so no further tick was needed to notice the end of the
        // items. Rejecting the preview leaves the outcome Completed.
        ticksAtPreview = counter.ticks;
        d.reject();
        return int(QDialog::Rejected);
    });
    const ReportOutcome outcome = runReport(report, inventory);
    EXPECT_EQ(tickOfItem, std::vector<int>(25, 1));
    EXPECT_EQ(ticksAtPreview, 1);
    EXPECT_EQ(outcome, ReportOutcome::Completed);
}

TEST_F(ReportFrame, ThermometerReachesAHundredPercentAtTheFiveHundredthItemAndStays) {
    // Twice as many items as the bar has room for, so the second half shows that it stays at its
    // maximum.
    makeItemFile(inventory, numbered(1000));
    script().expectWindow("Generating Report");
    printAllPages();
    int printed = 0;
    ReportDefinition report = itemListReport();
    report.printItem = [&](Report& r) {
        ++printed;
        QWidget* window = progressWindow();
        ASSERT_TRUE(window);
        const int shown = window->findChild<QProgressBar*>(ProgressFeq::THERMOMETER)->value();
        const QString line = window->findChild<QLabel*>(ProgressFeq::PCTTEXT)->text();
        // Five items make one percent: item 4 gives 0, item 5 gives 1, item 500 gives 100, and
        // from there min holds the value while printed / 5 runs on to 200.
        ASSERT_EQ(shown, std::min(100, printed / 5)) << printed;
        if (printed >= 500) {
            ASSERT_EQ(line, "100% Completed");
        }
        // The number is padded to three places, so one percent is printed with two spaces before
        // it.
        if (printed == 5) {
            ASSERT_EQ(line, "  1% Completed");
        }
        r.print("detail");
    };
    // At 33 items a page, 30 pages hold 990 items and the last 10 need page 31.
    QString pages;
    leavePreview("EXITBUTTON", &pages);
    runReport(report, inventory);
    EXPECT_EQ(printed, 1000);
    // 8000 / 240: 33 items a page.
    EXPECT_EQ(pages, "Page 1 of 31");
}

TEST_F(ReportFrame, ThreeItemsLeaveTheLineAtZeroPercent) {
    makeItemFile(inventory, {"Lamp", "Mirror", "Clock"});
    script().expectWindow("Generating Report");
    printAllPages();
    QStringList lines;
    ReportDefinition report = itemListReport();
    report.printItem = [&](Report& r) {
        // Three items reach 3 / 5 = 0 percent, and the line reads a plain "0% Completed", without
        // the padding seen at one percent.
        lines << progressWindow()->findChild<QLabel*>(ProgressFeq::PCTTEXT)->text();
        r.print("detail");
    };
    leavePreview("EXITBUTTON");
    runReport(report, inventory);
    EXPECT_EQ(lines, QStringList({"0% Completed", "0% Completed", "0% Completed"}));
}

TEST_F(ReportFrame, CancelInThePageRangeGeneratesNothing) {
    makeItemFile(inventory, {"Lamp"});
    script().expectWindow("Generating Report");
    // No answer for a preview is queued, since a cancel here should end the run before there are
    // pages to show.
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QPushButton*>("CANCEL")->click();
        return int(QDialog::Rejected);
    });
    expectCancelledBeforeAnyPage(inventory);
}

// The ways of leaving "Choose Pages to Print" other than its buttons.
struct Leaving {
    const char* name;
    void (*leave)(QDialog&);
};
void PrintTo(const Leaving& l, std::ostream* os) {
    *os << l.name;
}

class PageRangeLeftWithoutPrint : public ReportFrame,
                                  public testing::WithParamInterface<Leaving> {};

TEST_P(PageRangeLeftWithoutPrint, CancelsEvenAfterARunThatChosePrint) {
    // The first run ends with Print chosen. The second must not take that answer over when its
    // window is left without one.
    makeItemFile(inventory, {"Lamp"});
    script().expectWindow("Generating Report");
    printAllPages();
    leavePreview("EXITBUTTON");
    const ReportOutcome outcome = runReport(itemListReport(), inventory);
    ASSERT_EQ(outcome, ReportOutcome::Completed);

    script().expectWindow("Generating Report");
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        // The timer fires once exec below is running its event loop, so the window is left as a
        // user would leave it. Used before exec, the key or the close would come too early.
        QTimer::singleShot(0, &d, [&d] { GetParam().leave(d); });
        return d.exec();
    });
    expectCancelledBeforeAnyPage(inventory);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PageRangeLeftWithoutPrint,
    testing::Values(Leaving{"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
                    Leaving{"CloseBox", [](QDialog& d) { d.close(); }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ReportFrame, CancelDuringGenerationDiscardsThePages) {
    // The click comes at item 30, after the 25 of the first tick. The check asks for fewer than
    // 200 and not for exactly 30, as the tick under way may still print items after the click.
    makeItemFile(inventory, numbered(200));
    script().expectWindow("Generating Report");
    printAllPages();
    int printed = 0;
    ReportDefinition report = itemListReport();
    report.printItem = [&](Report& r) {
        if (++printed == 30)
            progressWindow()->findChild<QPushButton*>(ProgressFeq::CANCEL)->click();
        r.print("detail");
    };
    const ReportOutcome outcome = runReport(report, inventory);
    EXPECT_LT(printed, 200);
    EXPECT_EQ(outcome, ReportOutcome::Cancelled);
}

TEST_F(ReportFrame, ExitInThePreviewPrintsNothing) {
    makeItemFile(inventory, {"Lamp", "Mirror"});
    script().expectWindow("Generating Report");
    printAllPages();
    // Without a printer, Print would bring up a message, as the next test shows, so the empty
    // message list proves that nothing tried to print.
    leavePreview("EXITBUTTON");
    runReport(itemListReport(), inventory);
    EXPECT_TRUE(script().messages().empty());
}

TEST_F(ReportFrame, PrintWithoutAPrinterSaysSoAndOffersAPdf) {
    makeItemFile(inventory, {"Lamp", "Mirror"});
    script().expectWindow("Generating Report");
    printAllPages();
    leavePreview("PRINTBUTTON");
    // Yes to the offer leads to the file choice, and a saved file to the second message. The first
    // message is the one that names the missing printer.
    script().expectMessage("Print", Modal::Yes);
    script().expectFile("Save as PDF", "printed.pdf");
    script().expectMessage("Saved as PDF");
    const ReportOutcome outcome = runReport(itemListReport(), inventory);
    EXPECT_TRUE(script().messages().front().text.startsWith("No printer is installed"));
    EXPECT_EQ(outcome, ReportOutcome::Completed);
    const QString text = pdfText("printed.pdf");
    EXPECT_TRUE(text.contains("Lamp"));
    EXPECT_TRUE(text.contains("Mirror"));
}

TEST_F(ReportFrame, PrintSendsThePagesToTheDefaultPrinter) {
    // The lookup supplies a printer that writes a PDF, so the pages sent to it can be read back as
    // text.
    setPrinterLookup([] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName("printer.pdf");
        return printer;
    });
    makeItemFile(inventory, {"Lamp", "Mirror"});
    script().expectWindow("Generating Report");
    printAllPages();
    leavePreview("PRINTBUTTON");
    int offered = 0;
    // Returning true confirms the print dialog. Two items fit on one page, so one page is offered.
    script().expectPrintDialog([&](QPrinter&, int pageCount) {
        offered = pageCount;
        return true;
    });
    const ReportOutcome outcome = runReport(itemListReport(), inventory);
    EXPECT_EQ(offered, 1);
    // No message at all: with a printer found, neither the PDF offer nor its confirmation appears.
    EXPECT_TRUE(script().messages().empty());
    EXPECT_EQ(outcome, ReportOutcome::Completed);
    const QString text = pdfText("printer.pdf");
    EXPECT_TRUE(text.contains("Lamp"));
    EXPECT_TRUE(text.contains("Mirror"));
}

TEST_F(ReportFrame, ARangeBeyondThePagesPrintsNothingAndSaysSo) {
    makeItemFile(inventory, {"Lamp"});
    script().expectWindow("Generating Report");
    // One item makes one page, so 3 to 5 lies wholly beyond it. The window accepts the range and
    // the preview still opens; the message comes when Print is pressed there.
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QRadioButton*>("RANGE")->click();
        d.findChild<QLineEdit*>("FROMPAGE")->setText("3");
        d.findChild<QLineEdit*>("TOPAGE")->setText("5");
        d.findChild<QPushButton*>("OK")->click();
        return int(QDialog::Accepted);
    });
    leavePreview("PRINTBUTTON");
    script().expectMessage("Print");
    runReport(itemListReport(), inventory);
    EXPECT_TRUE(script().lastMessage().text.contains("nothing was printed"));
}

TEST_F(ReportFrame, AFetchErrorMidWalkWarnsAndPreviewsThePagesSoFar) {
    // The long text gives the 300 items 1,200,000 characters in all, so the cut to 65,536 bytes
    // takes away records the walk has not reached yet.
    makeItemFile(inventory, numbered(300), QString("x").repeated(4000));
    script().expectWindow("Generating Report");
    printAllPages();
    script().expectMessage("Record Retrieval Error");
    int printed = 0;
    ReportDefinition report = itemListReport();
    report.printItem = [&](Report& r) {
        // Cuts the file while the report has it open, which makes a later fetch fail.
        if (++printed == 30)
            QFile::resize("Report.trv", 64 * 1024);
        r.print("detail");
    };
    QString pages;
    leavePreview("EXITBUTTON", &pages);
    runReport(report, inventory);
    // Item 30 itself was fetched before the cut and still prints. Some more may follow before a
    // fetch fails, so the count is given as a range.
    EXPECT_GE(printed, 30);
    EXPECT_LT(printed, 300);
    EXPECT_TRUE(script().messages().front().text.contains("Zephira"));
    EXPECT_FALSE(pages.isEmpty());
}
