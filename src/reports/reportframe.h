#pragma once

#include "printpages.h"
#include "reportpreview.h"

#include "platform/keyedfile.h"
#include "platform/report/reportengine.h"
#include "storage/itemrecord.h"

#include <functional>
#include <memory>
#include <vector>

class Inventory;

// What one report brings to the run frame; everything else is the frame's.
struct ReportDefinition {
    // The item the walk read last, which the bands print (see printeditem.h).
    std::shared_ptr<ItemRecord> item = std::make_shared<ItemRecord>();
    // Built when the run starts, so headings read the captions of the moment.
    std::function<ReportLayout()> layout;
    // The key of the walk; empty walks the file in physical order.
    QString key;
    // The items printed (ItemFilter's tests); empty prints every item.
    KeyView::Filter filter;
    // When set, the items the walk meets print in the order of their ranks, lowest first;
    // items of equal rank keep the walk's order.
    using Rank = std::function<std::int64_t(const Row&)>;
    Rank rank;
    QString caption = QStringLiteral("Generating Report");
    // The report's name, which with the item file's titles its pages.
    QString title;
    // A label or card stock, printed on its own sheet; any other report is printed on the
    // locale's paper.
    bool onStockSheet = false;
    // Prints the bands of the item just read into item; by default the layout's first
    // detail band.
    std::function<void(Report&)> printItem;
    // Runs once after a complete walk, before the preview (a totals band).
    std::function<void(Report&)> closing;
    // Whether the items gone (sold, given away, thrown away, lost, stolen) are printed.
    bool showGone = false;
    // Runs once the item file is open, before the walk: reads what the filter, the rank
    // and the bands look up beside the items.
    std::function<void(const KeyedFile&)> beforeWalk;
    // Runs once before the first item, ahead of the page range: it may ask the user and
    // print what precedes the items (blank labels); false cancels the run.
    std::function<bool(Report&)> opening;
    // The settings file the preview keeps its zoom in.
    QString settingsFile;
    // How its pages write amounts and dates.
    AmountsAndDates written;
};

// How a run ended: every item walked and previewed, or cancelled (in the progress window, the
// report's own question or the page range, or by a failed read).
enum class ReportOutcome { Completed, Cancelled };

// Walks the inventory's item file through the progress window, asks the page range,
// captures the pages, previews them and prints them only when the user chose Print there.
ReportOutcome runReport(const ReportDefinition& definition, Inventory& inventory);

// Prints the layout's first detail band once, without the item file, into the preview, and
// prints the pages only when the user chose Print there: a page of the program's own.
void runPage(ReportLayout layout, const QString& settingsFile);

// Control names of the progress window.
namespace ProgressFeq {
inline constexpr const char* USERSTRING = "PROGRESS_USERSTRING";
inline constexpr const char* THERMOMETER = "PROGRESS_THERMOMETER";
inline constexpr const char* PCTTEXT = "PROGRESS_PCTTEXT";
inline constexpr const char* CANCEL = "PROGRESS_CANCEL";
} // namespace ProgressFeq
