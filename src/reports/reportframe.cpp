/*
 * Runs a report from its definition: walks the item file, prints the bands of its items into a
 * Report, and hands the captured pages to the preview and the printer. start() counts itself as a
 * user of the file and runs the progress window; opened(), queued for that window's event loop,
 * reads the first item, builds the layout and asks the page range, and timer ticks then print. The
 * walk stays one item ahead, so a tick prints what is already in the definition's item and then
 * fetches. localResponse_ tells afterClose() whether the run was completed.
 */
#include "reportframe.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"
#include "platform/ui/pageprinter.h"
#include "storage/checks.h"
#include "storage/inventory.h"
#include "storage/itemworth.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>

namespace {
// Of each 10 ms tick, the time given to printing items.
constexpr auto tickWork = std::chrono::milliseconds(8);

// The walk of the item file: a key's order, or physical order when no key is named; with
// a rank, the items in the order of their ranks, equal ones in the walk's order.
class ItemWalk {
public:
    ItemWalk(KeyedFile& file, const QString& key, KeyView::Filter filter,
             ReportDefinition::Rank rank)
        : file_(file), key_(key), filter_(std::move(filter)), rank_(std::move(rank)) {}

    // Must come before next(). With a key the KeyView gets the filter; without one walkNext()
    // tests it.
    Result open() {
        Result opened;
        if (key_.isEmpty()) {
            // The header record, first in physical order, is no item.
            opened = file_.set();
            Row header;
            if (opened)
                opened = file_.next(header);
            // A file without even a header opens as a walk with no items instead of failing.
            if (opened.code() == ErrorCode::RecordNotAvailable)
                opened = {};
        } else {
            view_ = std::make_unique<KeyView>(file_, key_, filter_);
            opened = view_->open();
        }
        // Ranking reads the whole walk here, before the first item is handed out.
        if (rank_ && opened)
            rankItems();
        return opened;
    }
    Result next(Row& row) {
        if (!rank_)
            return walkNext(row);
        // Once the ranks are used up, the result that ended the ranking is given, again on each
        // further call.
        if (ranked_.empty())
            return endOfRanks_;
        const Result read = file_.get(ranked_.front().second, row);
        ranked_.pop_front();
        return read;
    }

private:
    Result walkNext(Row& row) {
        if (view_)
            return view_->next(row);
        Result read;
        // The result is tested before the filter, so the filter never sees the row of a failed
        // read, and a failure or the end of the file leaves the loop.
        do
            read = file_.next(row);
        while (read && filter_ && !filter_(row));
        return read;
    }
    // Only each item's rank and place are kept, so memory stays small for any file.
    void rankItems() {
        std::vector<std::pair<std::int64_t, std::int64_t>> ranked; // rank, place
        Row row;
        Result read;
        while ((read = walkNext(row)))
            ranked.push_back({rank_(row), view_ ? view_->position() : file_.position()});
        // A failed read ends the walk there, as it would without a rank.
        endOfRanks_ = read;
        // Stable, so items of equal rank keep the order they were read in: ranks 3, 1, 3 print as
        // the second, the first, the third.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        ranked_.assign(ranked.begin(), ranked.end());
    }

    KeyedFile& file_;
    QString key_;
    KeyView::Filter filter_;
    ReportDefinition::Rank rank_;
    std::unique_ptr<KeyView> view_;
    std::deque<std::pair<std::int64_t, std::int64_t>> ranked_;
    Result endOfRanks_;
};

// "Custom Report - Home" for Home.trv.
QString pagesTitle(const QString& reportName, const QString& itemFile) {
    // Just the last suffix is dropped: "Home.old.trv" gives "Home.old".
    const QString file = QFileInfo(itemFile).completeBaseName();
    return reportName.isEmpty() ? file : reportName + QStringLiteral(" - ") + file;
}

// The typed range is checked here: the print dialog starts from the part of it that exists.
void releasePages(const Report& report) {
    const std::vector<int> inRange = report.pagesInRange();
    if (inRange.empty()) {
        Modal::message(QStringLiteral("The report has %1 page(s); none of them lies in the "
                                      "chosen range %2 to %3, so nothing was printed.")
                           .arg(report.pageCount())
                           .arg(report.rangeFrom())
                           .arg(report.rangeTo()),
                       QStringLiteral("Print"), Modal::Icon::Exclamation);
        return;
    }
    // The whole report is handed over, not just the range, which becomes the first and last page
    // given to the print dialog. For five pages and a typed range of 4 to 9 that is 4 and 5.
    std::vector<const Page*> pages;
    for (int number = 1; number <= report.pageCount(); ++number)
        pages.push_back(&report.page(number));
    printPages(pages, inRange.front(), inRange.back());
}

// Each page of the report, once ended, goes into the preview's queue.
void listPagesIn(PrintPreviewQueue& queue, Report& report) {
    // The sink keeps a reference to the queue, so the queue must live as long as the report still
    // ends pages.
    report.setPageSink([&queue](const QString& name) {
        queue.buffer.PRINTPREVIEWIMAGE = name;
        queue.add();
    });
}

// Ends the last page, shows the pages and prints them when the user chose Print.
void previewThenPrint(Report& report, PrintPreviewQueue& queue, const QString& settingsFile) {
    // The sink hears of a page when it ends, so without this the last page would be missing from
    // the preview.
    report.endPage();
    if (previewReport(report, queue, settingsFile))
        releasePages(report);
}

// One run and its progress window in one object. The definition and the inventory are held by
// reference and must outlive it.
class ReportRun : public QDialog {
public:
    ReportRun(const ReportDefinition& definition, Inventory& inventory);
    ReportOutcome start();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void opened();
    KeyView::Filter itemFilter();
    void getNextRecord();
    void validateRecord() { recordStatus_ = localResponse_ == 2 ? 1 : 0; }
    // Reads one item ahead of the printing. Afterwards a recordStatus_ of 0 means the definition's
    // item holds one to print, and 1 that the walk gave no more.
    void fetch() {
        do {
            getNextRecord();
            validateRecord();
        } while (recordStatus_ != 0 && recordStatus_ != 1);
    }
    void postClose();
    void afterClose();
    void procedureReturn();

    const ReportDefinition& definition_;
    Inventory& inventory_;
    std::unique_ptr<ItemWalk> walk_;
    std::unique_ptr<Report> report_;
    PrintPreviewQueue printPreviewQueue_;
    Row row_;
    QString firstBand_;

    // 1 after a successful read and for a completed run, 2 otherwise; afterClose() previews only
    // on 1.
    long localResponse_ = 2;
    int recordStatus_ = 0;
    // The bar measures against this fixed number, not the file's count: 125 items read show 25%,
    // and from 500 on it stays at 100%.
    const long recordsToProcess_ = 500;
    const long recordsPerCycle_ = 25;
    long recordsProcessed_ = 0;
    int percentProgress_ = 0;
    // Whether this run raised the file's USED count and so has to lower it again.
    bool filesOpened_ = false;
    // 0 when no timer runs, which also tells a tick that the run was closed while it printed.
    int timer_ = 0;

    QLabel* userString_;
    QProgressBar* thermometer_;
    QLabel* pctText_;
    QPushButton* cancel_;
};

ReportRun::ReportRun(const ReportDefinition& definition, Inventory& inventory)
    : QDialog(QApplication::activeWindow()), definition_(definition), inventory_(inventory) {
    setFont(windowFont());
    const DialogUnits du(font());
    setFixedSize(du.x(142), du.y(59));
    userString_ = new QLabel(this);
    userString_->setObjectName(ProgressFeq::USERSTRING);
    userString_->setAlignment(Qt::AlignCenter);
    userString_->setGeometry(du.rect(0, 3, 141, 10));
    thermometer_ = new QProgressBar(this);
    thermometer_->setObjectName(ProgressFeq::THERMOMETER);
    thermometer_->setRange(0, 100);
    thermometer_->setTextVisible(false);
    thermometer_->setGeometry(du.rect(15, 15, 111, 12));
    pctText_ = new QLabel(this);
    pctText_->setObjectName(ProgressFeq::PCTTEXT);
    pctText_->setAlignment(Qt::AlignCenter);
    pctText_->setGeometry(du.rect(0, 30, 141, 10));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(ProgressFeq::CANCEL);
    cancel_->setGeometry(du.rect(45, 42, 50, 15));
    connect(cancel_, &QPushButton::clicked, this, [this] {
        localResponse_ = 2;
        postClose();
    });
}

ReportOutcome ReportRun::start() {
    localResponse_ = 2;
    // A file that cannot be opened has been told.
    if (inventory_.items.USED == 0 && !checkOpen(inventory_.items))
        return ReportOutcome::Cancelled;
    // USED counts the file's users, so that procedureReturn() closes it only when no other user is
    // left.
    ++inventory_.items.USED;
    filesOpened_ = true;
    recordsProcessed_ = 0;
    percentProgress_ = 0;
    thermometer_->setValue(0);
    pctText_->setText(QStringLiteral("0% Completed"));
    setWindowTitle(definition_.caption);
    userString_->clear();
    // Queued, so that opened() runs inside the window's own event loop, where its messages and
    // questions appear over the window and postClose() can end the loop.
    QMetaObject::invokeMethod(this, &ReportRun::opened, Qt::QueuedConnection);
    Modal::run(this);
    afterClose();
    return localResponse_ == 1 ? ReportOutcome::Completed : ReportOutcome::Cancelled;
}

// The definition's filter, leaving out the items gone unless they are printed.
KeyView::Filter ReportRun::itemFilter() {
    if (definition_.showGone)
        return definition_.filter;
    // The list is read once for the run and kept inside the filter, which compares each row's
    // creation date and time with it.
    std::vector<ItemIdentity> gone = WorthBook::of(inventory_.items.file()).gone();
    if (gone.empty())
        return definition_.filter;
    return [gone = std::move(gone), filter = definition_.filter](const Row& row) {
        const ItemIdentity item{std::int32_t(std::get<std::int64_t>(row[ItemField::CreatedDate])),
                                std::int32_t(std::get<std::int64_t>(row[ItemField::CreatedTime]))};
        return !holdsItem(gone, item) && (!filter || filter(row));
    };
}

void ReportRun::opened() {
    // The open may have left "already open", which is no failure of what follows.
    clearError();
    KeyView::Filter filter = itemFilter();
    if (definition_.beforeWalk && errorCode() == ErrorCode::None)
        definition_.beforeWalk(inventory_.items.file());
    // The error state gathers what went wrong in itemFilter() and beforeWalk, so one test covers
    // both.
    if (const Result ready = Result::fromErrorState(inventory_.items.name()); !ready) {
        standardWarning(StandardWarning::ViewOpenError, ready);
        localResponse_ = 2;
        postClose();
        return;
    }
    walk_ = std::make_unique<ItemWalk>(inventory_.items.file(), definition_.key, std::move(filter),
                                       definition_.rank);
    if (const Result opened = walk_->open(); !opened)
        standardWarning(StandardWarning::ViewOpenError, opened);
    fetch();
    // No item to print ends the run as cancelled, before any question is asked or page made.
    if (recordStatus_ == 1) {
        localResponse_ = 2;
        postClose();
        return;
    }
    ReportLayout layout = definition_.layout();
    if (!definition_.onStockSheet)
        layout.paper = paperOfLocale(QLocale());
    layout.title = pagesTitle(definition_.title, inventory_.items.name());
    layout.written = definition_.written;
    // Copied before the layout is moved into the report.
    firstBand_ = layout.details.empty() ? QString() : layout.details.front().name;
    report_ = std::make_unique<Report>(std::move(layout));
    // The sink is set before the opening prints, so pages that the opening fills are listed too.
    listPagesIn(printPreviewQueue_, *report_);
    if (definition_.opening && !definition_.opening(*report_)) {
        localResponse_ = 2;
        postClose();
        return;
    }
    const std::optional<PageRange> range = printReportPages();
    if (!range) {
        localResponse_ = 2;
        postClose();
        return;
    }
    report_->setPageRange(range->from, range->to);
    // Started last: no tick can come before the report, its range and the first item are ready.
    timer_ = startTimer(10);
}

void ReportRun::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_)
        return QDialog::timerEvent(event);
    // A tick prints its items and goes on while most of the tick is left, so the window
    // answers as often as before and the walk does not wait for the next tick.
    const auto started = std::chrono::steady_clock::now();
    // A tick ends once it has both printed 25 items and used 8 ms. If 25 items take 1 ms it goes
    // on to the 8; at 2 ms an item it still prints 25, in about 50 ms.
    for (long i = 0; i < recordsPerCycle_ || std::chrono::steady_clock::now() - started < tickWork;
         ++i) {
        report_->beginEntry();
        if (definition_.printItem)
            definition_.printItem(*report_);
        else
            report_->print(firstBand_);
        report_->endEntry();
        // Fetching overwrites the definition's item, so it must follow the printing.
        fetch();
        if (recordStatus_ == 1) {
            // The fetch left 2 at the end of the walk; 1 turns that into a completed run.
            localResponse_ = 1;
            postClose();
            return;
        }
        // The fetch left 1. Put back to 2, so that a window closed before the next tick counts as
        // cancelled.
        localResponse_ = 2;
        // Cancel may have closed the run from inside the item just printed.
        if (!timer_)
            return;
    }
}

void ReportRun::getNextRecord() {
    if (const Result read = walk_->next(row_); !read) {
        // Running out of items is the normal end and brings no warning.
        if (read.code() != ErrorCode::RecordNotAvailable)
            standardWarning(StandardWarning::RecordRetrievalError, read, QStringLiteral("Zephira"));
        localResponse_ = 2;
        return;
    }
    definition_.item->fromRow(row_);
    localResponse_ = 1;
    ++recordsProcessed_;
    if (percentProgress_ >= 100)
        return;
    // Whole percents, rounded down: 7 items give 700 / 500 = 1.
    percentProgress_ = int(std::min<long>(100, recordsProcessed_ * 100 / recordsToProcess_));
    if (percentProgress_ != thermometer_->value()) {
        thermometer_->setValue(percentProgress_);
        pctText_->setText(QStringLiteral("%1% Completed").arg(percentProgress_, 3));
        update();
    }
}

void ReportRun::postClose() {
    if (timer_)
        killTimer(timer_);
    timer_ = 0;
    // Queued, so the window closes after the handler that called this has returned.
    QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
}

// Runs after the event loop however it ended, so the timer is stopped here too if postClose() was
// not called.
void ReportRun::afterClose() {
    if (timer_)
        killTimer(timer_);
    timer_ = 0;
    // The walk ends in 33 "Record Not Available", which is no failure of the run.
    clearError();
    if (localResponse_ == 1) {
        if (definition_.closing)
            definition_.closing(*report_);
        previewThenPrint(*report_, printPreviewQueue_, definition_.settingsFile);
    }
    // The report goes first, since its sink refers to the queue.
    report_.reset();
    printPreviewQueue_.free();
    procedureReturn();
}

void ReportRun::procedureReturn() {
    if (filesOpened_) {
        --inventory_.items.USED;
        if (inventory_.items.USED == 0)
            inventory_.items.close();
    }
}
} // namespace

ReportOutcome runReport(const ReportDefinition& definition, Inventory& inventory) {
    ReportRun run(definition, inventory);
    return run.start();
}

// The layout needs at least one detail band. Its name is copied before the layout is moved into
// the report.
void runPage(ReportLayout layout, const QString& settingsFile) {
    const QString band = layout.details.front().name;
    Report report(std::move(layout));
    PrintPreviewQueue queue;
    listPagesIn(queue, report);
    report.print(band);
    previewThenPrint(report, queue, settingsFile);
    queue.free();
}
