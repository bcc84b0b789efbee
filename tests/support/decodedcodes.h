#pragma once

#include "platform/report/displaylist.h"

#include <QRectF>
#include <QStringList>
#include <vector>

// What a reader takes from the QR code in each of the areas (thousandths of an inch) of each
// page, page by page: the pages written to a PDF, rendered by pdftoppm, each area cut out and
// read by zbarimg on its own, as a scanner reads one label. An empty text where none is read.
QStringList decodedCodes(const std::vector<Page>& pages, const std::vector<QRectF>& areas);
// The same of a PDF's pages.
QStringList decodedCodesOfPdf(const QString& pdf, const std::vector<QRectF>& areas);
