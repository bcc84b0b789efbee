#include "pageprinter.h"

#include "platform/modal.h"
#include "platform/report/pagerenderer.h"
#include "platform/report/pdfoutput.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
const QString printTitle = QStringLiteral("Print");

std::unique_ptr<QPrinter> systemDefaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? nullptr : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PrinterLookup& printerLookup() {
    static PrinterLookup lookup = systemDefaultPrinter;
    return lookup;
}

QPageLayout::Orientation orientationOf(const Page& page) {
    return page.size.width() > page.size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}
} // namespace

void setPrinterLookup(PrinterLookup lookup) {
    printerLookup() = std::move(lookup);
}

bool savePagesAsPdf(const std::vector<const Page*>& pages) {
    QString path;
    if (!Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Save as PDF"), path,
                           QStringLiteral("PDF Files|*.pdf")))
        return false;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    QString reason;
    if (writePdf(path, pages, &reason))
        return true;
    Modal::message(QStringLiteral("The PDF file ") + path +
                       QStringLiteral(" could not be written: ") + reason,
                   QStringLiteral("Save as PDF"), Modal::Icon::Exclamation);
    return false;
}

bool printPages(const std::vector<const Page*>& pages) {
    const std::unique_ptr<QPrinter> found = printerLookup()();
    if (!found) {
        const int answer = Modal::message(
            QStringLiteral("No printer is installed, so the report was not printed.  Do you "
                           "want to save the pages as a PDF file instead?"),
            printTitle, Modal::Icon::Question, Modal::Yes | Modal::No, Modal::Yes);
        return answer == Modal::Yes && savePagesAsPdf(pages);
    }
    QPrinter& printer = *found;
    printer.setFullPage(true);
    printer.setPageOrientation(orientationOf(*pages.front()));
    QPainter painter;
    bool printed = painter.begin(&printer);
    for (std::size_t i = 0; printed && i < pages.size(); ++i) {
        if (i > 0) {
            printer.setPageOrientation(orientationOf(*pages[i]));
            printed = printer.newPage();
        }
        renderPage(painter, *pages[i], printer.resolution() / 1000.0);
    }
    if (painter.isActive())
        printed = painter.end() && printed;
    if (!printed)
        Modal::message(QStringLiteral("The report could not be sent to the printer ") +
                           printer.printerName() + QStringLiteral("."),
                       printTitle, Modal::Icon::Exclamation);
    return printed;
}

QMargins unprintableEdges() {
    const QMargins quarterInch(250, 250, 250, 250);
    const std::unique_ptr<QPrinter> printer = printerLookup()();
    if (!printer)
        return quarterInch;
    QPageLayout layout = printer->pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF inches = layout.minimumMargins();
    if (inches.isNull())
        return quarterInch;
    return QMargins(int(inches.left() * 1000), int(inches.top() * 1000), int(inches.right() * 1000),
                    int(inches.bottom() * 1000));
}
