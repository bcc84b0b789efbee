#include "pdfpage.h"

#include "imageloader.h"

#include <QFile>
#include <QPainter>
#include <QPdfDocument>

namespace {
// A PDF says so in its first kilobyte.
constexpr qint64 headerBytes = 1024;

// Reads the document from the file, which must stay open while it is used.
bool openPdf(QFile& file, QPdfDocument& document, const QString& path) {
    if (!openRegularFile(file, path) || !file.peek(headerBytes).contains("%PDF-"))
        return false;
    document.load(&file);
    return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
}
} // namespace

QSizeF pdfFirstPageSize(const QString& path) {
    QFile file;
    QPdfDocument document;
    if (!openPdf(file, document, path))
        return {};
    const QSizeF size = document.pagePointSize(0);
    return size.isEmpty() ? QSizeF() : size;
}

QImage loadPdfFirstPage(const QString& path, QSize largest) {
    QFile file;
    QPdfDocument document;
    if (!openPdf(file, document, path) || largest.isEmpty())
        return {};
    const QSizeF points = document.pagePointSize(0);
    if (points.isEmpty())
        return {};
    const QSize pixels =
        points.scaled(QSizeF(largest), Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
    const QImage drawn = document.render(0, pixels);
    if (drawn.isNull())
        return {};
    // Drawn on white: a page's background may be left transparent.
    QImage page(drawn.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, drawn);
    return page;
}
