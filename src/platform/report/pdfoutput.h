#pragma once

#include "displaylist.h"

#include <functional>
#include <vector>

// Told the number of pages drawn after each page; false stops the write.
using PagesWritten = std::function<bool(std::size_t written)>;

// Writes the pages to a PDF file. The file appears only once it is whole: a failed or
// stopped write leaves whatever stood there before. Returns false and the reason on failure.
bool writePdf(const QString& path, const std::vector<const Page*>& pages, QString* reason = nullptr,
              const PagesWritten& written = {});
