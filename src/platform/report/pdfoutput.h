#pragma once

#include "displaylist.h"

#include <vector>

// Writes the pages to a PDF file. The file appears only once it is whole: a failed
// write leaves whatever stood there before. Returns false and the reason on failure.
bool writePdf(const QString& path, const std::vector<const Page*>& pages,
              QString* reason = nullptr);
