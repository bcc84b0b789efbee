#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

// The first page of a PDF document, opened as photos are (openRegularFile): its size in
// points, invalid for a file that is no PDF or cannot be read.
QSizeF pdfFirstPageSize(const QString& path);
// The first page drawn on white, as large as fits the largest size; null when it cannot be.
QImage loadPdfFirstPage(const QString& path, QSize largest);
