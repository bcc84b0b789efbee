#pragma once

#include "platform/report/displaylist.h"

#include <QMargins>
#include <QPrinter>
#include <functional>
#include <memory>
#include <vector>

// Sends the pages to the system's default printer. Without a printer the user is
// told so and may save the pages as a PDF file instead. Returns true only when the
// pages went to the printer or into the PDF.
bool printPages(const std::vector<const Page*>& pages);

// Asks for a PDF file and writes the pages to it; false when cancelled or failed
// (a failure is shown).
bool savePagesAsPdf(const std::vector<const Page*>& pages);

// The paper's edges the default printer cannot reach, in thousandths of an inch; a
// quarter inch each where no printer is known or it names none.
QMargins unprintableEdges();

// Where the pages go: the system's default printer, or none where no printer is
// installed. Tests put a lookup of their own, so that no test reaches a real printer.
using PrinterLookup = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterLookup(PrinterLookup lookup);
