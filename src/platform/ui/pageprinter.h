#pragma once

#include "platform/report/displaylist.h"

#include <QMargins>
#include <QPrinter>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;

// Prints pages first to last (counted from 1) of the report's pages through the print
// dialog of the system's printers. Without a printer the user is told so and may save
// those pages as a PDF file instead. Returns true only when pages went to the printer
// or into the PDF.
bool printPages(const std::vector<const Page*>& pages, int first, int last);

// Shows the print dialog over printer, set to pages first to last, the pages' paper
// and orientation; then prints the pages, copies and order the user chose there.
// False when the user cancelled or the printing failed (a failure is shown).
bool printThroughDialog(QPrinter& printer, const std::vector<const Page*>& pages, int first,
                        int last);

// Asks for a PDF file, proposing the pages' title in the user's documents folder, writes the
// pages to it and tells where they went; false when cancelled or failed (a failure is shown).
bool savePagesAsPdf(const std::vector<const Page*>& pages);
// The title of the message that tells where the PDF went.
inline const QString savedAsPdfTitle = QStringLiteral("Saved as PDF");

// The paper's edges the default printer cannot reach, in thousandths of an inch; a
// quarter inch each where no printer is known or it names none.
QMargins unprintableEdges();

// Where the pages go: the system's default printer, or none where no printer is
// installed. Tests put a lookup of their own, so that no test reaches a real printer.
using PrinterLookup = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterLookup(PrinterLookup lookup);
