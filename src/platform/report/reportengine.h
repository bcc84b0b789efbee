#pragma once

#include "displaylist.h"
#include "reportlayout.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// A report being printed into captured pages. Detail bands fill the body top to
// bottom, side by side while they fit its width; a band that does not fit the rest
// of the body starts the next page, and one taller than a whole body is split
// across pages; a row whose contents would reach the paper's unprintable bottom
// edge starts the next page too. Header and footer are printed on every page.
// Every text fits its box (see Fit); none is clipped.
class Report {
public:
    explicit Report(ReportLayout layout);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Pages from..to are the ones released to the printer; -1, -1 means all.
    void setPageRange(long from, long to);
    // Each page, once ended, is named to the sink (the preview queue).
    void setPageSink(std::function<void(const QString&)> sink);

    // The bands printed between these make one entry (an item): a page it carries
    // on to opens with the layout's continuation band.
    void beginEntry();
    void endEntry();
    // Prints the named detail band with the values its controls read now.
    void print(const QString& bandName);
    // Prints a heading: it stays on one page with the start of what prints next, which
    // goes on from below it; so it never stands alone at a page's foot or on a page of its
    // own.
    void printKeptWithNext(const QString& bandName);
    // While named, every page the body carries on to opens with this band: the column
    // heads of a list that continues. Empty: none.
    void repeatOnEachPage(const QString& bandName);
    // What prints next starts a page of its own.
    void newPage();
    // Ends the page in progress, if any; every "Page N of M" then names the pages so far.
    void endPage();

    int pageCount() const { return int(pages_.size()); }
    const Page& page(int number) const { return pages_[number - 1]; }
    // The page the sink named so; null for a name of no page of this report.
    const Page* pageNamed(const QString& name) const;
    // The page numbers of the attached range that exist.
    std::vector<int> pagesInRange() const;
    long rangeFrom() const { return from_; }
    long rangeTo() const { return to_; }

private:
    struct Laid {
        std::vector<PageItem> items;
        int width = 0;
        int height = 0;
        // Which items are "Page N of M" texts, and of which control.
        std::vector<std::pair<std::size_t, const Control*>> pageOfPages;
    };
    // A "Page N of M" text on a page: page index, item index, its control.
    struct PageOfPages {
        int page;
        std::size_t item;
        const Control* control;
    };
    struct Row {
        bool started = false;
        int top = 0;
        int height = 0;
        int cursorX = 0;
    };
    // The headings printed last, kept with what prints next: their page, where their items
    // begin on it, the row before them, and themselves as laid.
    struct Kept {
        int page = 0;
        std::size_t firstItem = 0;
        Row before;
        std::vector<Laid> bands;
    };
    const Band* detailBand(const QString& name) const;
    // Places a laid detail band where the flow stands.
    void placeInFlow(Laid laid);
    // Places it below the kept headings, taking them to the next page with it when it
    // does not start below them.
    void placeAfterKept(Laid laid);
    // contentsWidth: where a control sized to its text must end, from the band's left.
    Laid lay(const Band& band, int cellWidth, int contentsWidth) const;
    Laid layDetail(const Band& band) const;
    // Whether the band's contents at this place stay clear of the paper's unprintable edge.
    bool printable(const Laid& laid, QPoint at) const;
    void openPage();
    void closePage();
    // Closes the page and opens the next, naming an entry carried on to it first.
    void turnPage();
    // Where the next row of the body starts.
    int freeTop() const;
    void place(std::vector<PageItem> items, QPoint at);
    // Adds a header or footer to the open page.
    void addToPage(Laid laid);
    void countPages();
    void placeSplit(Laid laid, int y);

    ReportLayout layout_;
    std::deque<Page> pages_;
    std::vector<PageOfPages> pageOfPages_;
    std::function<void(const QString&)> sink_;
    long from_ = -1;
    long to_ = -1;
    bool pageOpen_ = false;
    bool rowStarted_ = false;
    int rowTop_ = 0;
    int rowHeight_ = 0;
    int cursorX_ = 0;
    std::optional<Kept> kept_;
    QString repeated_;
    bool entryOpen_ = false;
    bool entryPlaced_ = false; // something of the open entry is on a page
};
