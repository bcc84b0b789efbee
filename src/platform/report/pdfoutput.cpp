#include "pdfoutput.h"

#include "pagerenderer.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
QPageSize pageSizeOf(const Page& page) {
    return QPageSize(QSizeF(page.size.width() / 1000.0, page.size.height() / 1000.0),
                     QPageSize::Inch);
}

bool fail(QString* reason, const QString& text) {
    if (reason)
        *reason = text;
    return false;
}
} // namespace

bool writePdf(const QString& path, const std::vector<const Page*>& pages, QString* reason) {
    if (pages.empty())
        return fail(reason, QStringLiteral("There are no pages to write."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(reason, file.errorString());
    // Drawn in memory first: the PDF writer does not notice a short write, as on a full
    // disk, so the file gets the whole document in one write that can be checked.
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1000);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(pageSizeOf(*pages.front()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return fail(reason, QStringLiteral("The PDF could not be started."));
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(pageSizeOf(*pages[i]));
                writer.newPage();
            }
            renderPage(painter, *pages[i], writer.resolution() / 1000.0);
        }
        painter.end();
    }
    if (file.write(document) != document.size() || !file.flush()) {
        const QString text = file.errorString();
        file.cancelWriting();
        return fail(reason, text);
    }
    if (!file.commit())
        return fail(reason, file.errorString());
    return true;
}
