#pragma once

#include "platform/fixedtext.h"
#include "platform/queue.h"

// One generated page of a report run: the name of its captured page image.
struct PrintPreviewEntry {
    FixedText<80> PRINTPREVIEWIMAGE;
};
using PrintPreviewQueue = Queue<PrintPreviewEntry>;

class Report;

// The window "Report Preview": shows the report's pages the queue names; true when the user
// chose Print. It opens at the zoom it was left at last, kept in the settings file.
bool previewReport(const Report& report, PrintPreviewQueue& pages, const QString& settingsFile);

// Control numbers of the preview window.
namespace PreviewFeq {
enum : int {
    FILEMENU = 1,
    PRINT = 2,
    EXIT = 3,
    VIEWMENU = 4,
    NEXT = 5,
    PREVIOUS = 6,
    JUMP = 7,
    CHANGEDISPLAY = 8,
    ZOOMMENU = 9,
    ZOOMNOZOOM = 10, // to ZOOM300 = 16
    PRINTBUTTON = 17,
    EXITBUTTON = 18,
    ZOOMBUTTON = 19,
    CURRENTPAGE = 20,
    PAGESACROSS = 21,
    PAGESDOWN = 22,
    ZOOMCONTROL = 102,
    FIRSTBOX = 104,
    FIRSTTHUMBNAIL = 204,
};
}
