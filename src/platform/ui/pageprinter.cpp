/*
 * Sends laid-out pages to a printer or into a PDF file, and reports failures to the user through
 * Modal. printPages asks the replaceable lookup for a printer and either goes on to the print
 * dialog or offers a PDF instead. The dialog leaves its choices in the QPrinter, from which
 * sheetsChosen then builds the list of sheets. Pages are passed as pointers that are not owned
 * here, so they must outlive the call; their sizes are in thousandths of an inch.
 */
#include "pageprinter.h"

#include "pageprogress.h"

#include "platform/modal.h"
#include "platform/report/pagerenderer.h"
#include "platform/report/pdfoutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {
const QString printTitle = QStringLiteral("Print");

std::unique_ptr<QPrinter> systemDefaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? nullptr : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

// Returned by reference, so that setPrinterLookup can replace it for later calls.
PrinterLookup& printerLookup() {
    static PrinterLookup lookup = systemDefaultPrinter;
    return lookup;
}

QPageLayout::Orientation orientationOf(const Page& page) {
    return page.size.width() > page.size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The paper the page was laid out on, named where it is a known size.
QPageSize paperOf(const Page& page) {
    // A QPageSize describes upright paper and the orientation is set apart from it: a page of
    // 11000 by 8500 gives 8.5 by 11 inches here and Landscape from orientationOf.
    const QSize upright(std::min(page.size.width(), page.size.height()),
                        std::max(page.size.width(), page.size.height()));
    return QPageSize(QSizeF(upright) / 1000.0, QPageSize::Inch, {}, QPageSize::FuzzyMatch);
}

// The sheets in the order they leave the printer: the pages of the chosen range, last
// first when so chosen, repeated for the copies the printer does not make itself.
std::vector<const Page*> sheetsChosen(const QPrinter& printer,
                                      const std::vector<const Page*>& pages) {
    // The page ranges count from 1 and matter only when the user chose a range.
    const bool range = printer.printRange() == QPrinter::PageRange;
    std::vector<const Page*> chosen;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (!range || printer.pageRanges().contains(int(i) + 1))
            chosen.push_back(pages[i]);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(chosen.begin(), chosen.end());
    // One copy where the printer multiplies the sheets itself, else they would be multiplied
    // twice.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<const Page*> sheets;
    // Pages 2 and 3, last first, in two copies leave as 3 2 3 2 when collated, else as 3 3 2 2.
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            sheets.insert(sheets.end(), chosen.begin(), chosen.end());
    } else {
        for (const Page* page : chosen)
            sheets.insert(sheets.end(), std::size_t(copies), page);
    }
    return sheets;
}

// Writes the PDF; a failure is shown under the given title.
bool writePdfOrSay(const QString& path, const std::vector<const Page*>& pages,
                   const QString& title) {
    PageProgress progress(title, QStringLiteral("Writing page %1 of %2 of the PDF file."),
                          pages.size());
    QString reason;
    if (writePdf(path, pages, &reason,
                 [&](std::size_t written) { return progress.pageWritten(written); }))
        return true;
    // writePdf returns false for a cancelled run too, which needs no message.
    if (progress.cancelled())
        return false;
    Modal::message(QStringLiteral("The PDF file ") + path +
                       QStringLiteral(" could not be written: ") + reason,
                   title, Modal::Icon::Exclamation);
    return false;
}
} // namespace

void setPrinterLookup(PrinterLookup lookup) {
    printerLookup() = std::move(lookup);
}

namespace {
// The user's documents folder; the home folder where there is none.
QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// A file name from the pages' title, in the user's documents folder: "Custom Report -
// Home.pdf".
QString proposedPdfName(const std::vector<const Page*>& pages) {
    // The slash at the end lets an untitled report open the dialog in the folder with no name
    // proposed.
    const QString folder = documentsFolder() + QLatin1Char('/');
    if (pages.empty() || pages.front()->title.isEmpty())
        return folder;
    QString name = pages.front()->title;
    // A title of Labels 2" x 4" is proposed as "Labels 2in x 4in.pdf". Characters that file
    // systems may refuse become dashes below.
    name.replace(QLatin1Char('"'), QLatin1String("in")); // the inches of a label's size
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?<>|]")), QStringLiteral("-"));
    return folder + name + QStringLiteral(".pdf");
}
} // namespace

bool savePagesAsPdf(const std::vector<const Page*>& pages) {
    // Goes into the dialog as the proposal and comes back as the user's choice.
    QString path = proposedPdfName(pages);
    if (!Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Save as PDF"), path,
                           QStringLiteral("PDF Files|*.pdf")))
        return false;
    // Any case of the ending is accepted, so "Home.PDF" keeps its name.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    if (!writePdfOrSay(path, pages, QStringLiteral("Save as PDF")))
        return false;
    const QFileInfo saved(path);
    Modal::message(QStringLiteral("The pages were saved as %1 in the folder %2.")
                       .arg(saved.fileName(), QDir::toNativeSeparators(saved.absolutePath())),
                   savedAsPdfTitle, Modal::Icon::None);
    return true;
}

// `first` and `last` count from 1 and both are included: 2 and 4 take the elements at 1 to 3. They
// must lie within the pages, as the PDF branch builds iterators from them unchecked.
bool printPages(const std::vector<const Page*>& pages, int first, int last) {
    const std::unique_ptr<QPrinter> found = printerLookup()();
    if (!found) {
        const int answer = Modal::message(
            QStringLiteral("No printer is installed, so the report was not printed.  Do you "
                           "want to save the pages as a PDF file instead?"),
            printTitle, Modal::Icon::Question, Modal::Yes | Modal::No, Modal::Yes);
        return answer == Modal::Yes &&
               savePagesAsPdf({pages.begin() + (first - 1), pages.begin() + last});
    }
    return printThroughDialog(*found, pages, first, last);
}

// Needs at least one page, as the first one gives the title, paper and orientation of the whole
// job.
bool printThroughDialog(QPrinter& printer, const std::vector<const Page*>& pages, int first,
                        int last) {
    const int count = int(pages.size());
    // Puts the origin at the paper's corner instead of the printable area's, so page positions are
    // not shifted by the margins.
    printer.setFullPage(true);
    printer.setDocName(pages.front()->title);
    printer.setPageSize(paperOf(*pages.front()));
    printer.setPageOrientation(orientationOf(*pages.front()));
    // Only what the dialog starts with: the user may change the range, so `first` and `last` are
    // not used after it.
    if (first == 1 && last == count) {
        printer.setPrintRange(QPrinter::AllPages);
    } else {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(first, last);
    }
    if (!Modal::choosePrinter(printer, count))
        return false;
    // Must follow the dialog, since it reads the range, order and copies chosen there.
    const std::vector<const Page*> sheets = sheetsChosen(printer, pages);
    // Printing into a file: written whole or not at all, as every PDF of the program.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return writePdfOrSay(printer.outputFileName(), sheets, printTitle);
    PageProgress progress(printTitle, QStringLiteral("Sending page %1 of %2 to the printer."),
                          sheets.size());
    QPainter painter;
    bool printed = painter.begin(&printer);
    for (std::size_t i = 0; printed && i < sheets.size(); ++i) {
        // begin() has already started the first sheet; a new page before it would print a blank
        // one.
        if (i > 0)
            printed = printer.newPage();
        // Scales thousandths of an inch to device dots: at 600 dots per inch the factor is 0.6, so
        // 8500 becomes 5100.
        renderPage(painter, *sheets[i], printer.resolution() / 1000.0);
        // The user's cancel drops the job and returns without a failure message.
        if (!progress.pageWritten(i + 1)) {
            printer.abort();
            return false;
        }
    }
    // end() stands first so that it runs even after a failed page, and its own failure counts too.
    if (painter.isActive())
        printed = painter.end() && printed;
    if (!printed)
        Modal::message(QStringLiteral("The report could not be sent to the printer ") +
                           printer.printerName() + QStringLiteral("."),
                       printTitle, Modal::Icon::Exclamation);
    return printed;
}

// Gives the default printer's smallest margins in thousandths of an inch, cut to whole numbers. A
// quarter inch stands in when there is no printer or it reports all margins as zero.
QMargins unprintableEdges() {
    const QMargins quarterInch(250, 250, 250, 250);
    const std::unique_ptr<QPrinter> printer = printerLookup()();
    if (!printer)
        return quarterInch;
    // A copy, so changing its units leaves the printer as it is.
    QPageLayout layout = printer->pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF inches = layout.minimumMargins();
    if (inches.isNull())
        return quarterInch;
    return QMargins(int(inches.left() * 1000), int(inches.top() * 1000), int(inches.right() * 1000),
                    int(inches.bottom() * 1000));
}
