#pragma once

#include "platform/amountsanddates.h"
#include "storage/documents.h"
#include "viewercopies.h"

#include <vector>

// "Documents": the item's photos, receipts, manuals and other papers, kept with it in the
// store. Returns the documents the user removed, so the main window can
// offer their removal for undo. Documents opened in the desktop's viewer are copies kept in
// viewerCopies. Dates are written and typed as written says.
std::vector<Document> runDocumentsWindow(const Documents& store, const ItemRecord& item,
                                         ViewerCopies& viewerCopies,
                                         const AmountsAndDates& written);
