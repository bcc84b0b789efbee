/*
 * Lays the bands of a report layout out into pages of positioned items. Printing a band first
 * turns it into items placed relative to the body, then puts them in the current row, in a new
 * row, on a new page, or over several pages when the band is taller than the body. These steps
 * share the row's top, height and cursor, which describe the last page. Headings kept with the
 * next band are remembered so that they can move with it. A report ends with endPage, because the
 * page totals are written only there.
 */
#include "reportengine.h"

#include "picture.h"
#include "platform/fixedtext.h"
#include "reportfonts.h"
#include "textfitting.h"

#include <algorithm>
#include <numeric>

namespace {
// The sink is told these names and pageNamed reads them back, so both depend on the number
// standing last.
QString pageName(int number) {
    return QStringLiteral("page%1").arg(number);
}

void shift(PageItem& item, QPoint by) {
    std::visit(
        [&](auto& i) {
            if constexpr (std::is_same_v<std::decay_t<decltype(i)>, LineItem>) {
                i.from += by;
                i.to += by;
            } else {
                i.rect.translate(by);
            }
        },
        item);
}

int top(const PageItem& item) {
    return std::visit(
        [](const auto& i) {
            if constexpr (std::is_same_v<std::decay_t<decltype(i)>, LineItem>)
                return std::min(i.from.y(), i.to.y());
            else
                return i.rect.top();
        },
        item);
}

// For a rectangle this is the first unit below it, one more than QRect::bottom(), so an item that
// ends exactly at a cut does not cross it.
int bottom(const PageItem& item) {
    return std::visit(
        [](const auto& i) {
            if constexpr (std::is_same_v<std::decay_t<decltype(i)>, LineItem>)
                return std::max(i.from.y(), i.to.y());
            else
                return i.rect.y() + i.rect.height();
        },
        item);
}

// A text on one line in its box, fitted to it; a box sized to the text ends at the band's edge.
TextRun textRun(const Control& c, const QString& text, QPoint offset, int bandWidth) {
    // A box without a width takes that of its text, up to the band's edge: at x 6000 in a band
    // 7500 wide it gets at most 1500.
    QRect rect = c.rect.translated(offset);
    if (rect.width() <= 0)
        rect.setWidth(std::max(0, std::min(textWidth(c.font, text), bandWidth - c.rect.x())));
    rect.setHeight(std::max(rect.height(), lineHeight(c.font)));
    const FittedLine fitted = fitText(text, c.font, rect.width(), c.fit == Fit::Whole);
    return {rect, fitted.text, fitted.font, c.align};
}

QString pageOfPagesText(int page, int pages) {
    return QStringLiteral("Page %1 of %2").arg(page).arg(pages);
}

// The photo's box shrunk to its shape, centred across the box and at its top.
QRect photoRect(QRect box, QSize photo) {
    // A square photo in a box of 2000 by 1500 becomes 1500 by 1500 and moves 250 to the right. A
    // small photo is enlarged in the same way.
    const QSize shown = photo.scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.x() + (box.width() - shown.width()) / 2, box.y(), shown.width(),
                 shown.height());
}
} // namespace

Report::Report(ReportLayout layout) : layout_(std::move(layout)) {}

void Report::setPageRange(long from, long to) {
    from_ = from;
    to_ = to;
}

void Report::setPageSink(std::function<void(const QString&)> sink) {
    sink_ = std::move(sink);
}

// Both limits at -1 mean every page; otherwise the range includes both ends, and one beyond the
// last page gives an empty list.
std::vector<int> Report::pagesInRange() const {
    const bool all = from_ == -1 && to_ == -1;
    std::vector<int> numbers;
    for (int n = 1; n <= pageCount(); ++n)
        if (all || (n >= from_ && n <= to_))
            numbers.push_back(n);
    return numbers;
}

// Controls are laid in the band's order, and a control moves down only for texts laid before it. A
// text that grows must therefore come before the controls below it.
Report::Laid Report::lay(const Band& band, int cellWidth, int contentsWidth) const {
    Laid laid;
    laid.width = cellWidth;
    const QPoint offset = band.rect.topLeft();
    // A multi-line text that grows pushes down what was placed below it.
    std::vector<std::pair<int, int>> growths; // declared bottom, growth
    // Positions are compared as declared, not as moved, so several growths add up without being
    // counted twice. A text declared down to 200 that needs 350 records a growth of 150; a control
    // declared at 250 then lands at 400, while one at 100 stays.
    auto pushDown = [&](int y) {
        int by = 0;
        for (const auto& [declaredBottom, growth] : growths)
            if (declaredBottom <= y)
                by += growth;
        return by;
    };
    auto layLines = [&](const Control& c, const QString& text, QPoint at) {
        const auto lines = wrapText(c.font, text, c.rect.width());
        int height = 0;
        for (const WrappedLine& line : lines) {
            const QRect rect(c.rect.x() + at.x(), c.rect.y() + at.y() + line.y, c.rect.width(),
                             lineHeight(c.font));
            laid.items.push_back(TextRun{rect, line.text, c.font, c.align});
            height = line.y + lineHeight(c.font);
        }
        if (height > c.rect.height())
            growths.push_back({c.rect.y() + c.rect.height(), height - c.rect.height()});
    };
    for (const Control& c : band.controls) {
        const QPoint at = offset + QPoint(0, pushDown(c.rect.y()));
        switch (c.kind) {
        case Control::Kind::Text:
            laid.items.push_back(textRun(c, c.text, at, contentsWidth));
            break;
        case Control::Kind::Field: {
            const QString text = formatPicture(c.text, c.value(), layout_.written);
            // A wrapping field that fits its width stays a single run; only a wider one is broken
            // into lines and may grow the band.
            if (c.fit == Fit::Wrap && c.rect.width() > 0 &&
                textWidth(c.font, text) > c.rect.width())
                layLines(c, text, at);
            else
                laid.items.push_back(textRun(c, text, at, contentsWidth));
            break;
        }
        case Control::Kind::PageNumber:
            // The header is laid after its page is added and the footer before the next one is, so
            // the size of pages_ is their page's number.
            laid.items.push_back(
                textRun(c, formatPicture(c.text, std::int64_t(pages_.size()), layout_.written), at,
                        contentsWidth));
            break;
        case Control::Kind::PageOfPages: {
            const int page = int(pages_.size());
            // The total is not known yet, so the text is provisional. The item's index and its
            // control are noted for countPages to write it again.
            laid.pageOfPages.push_back({laid.items.size(), &c});
            laid.items.push_back(textRun(c, pageOfPagesText(page, page), at, contentsWidth));
            break;
        }
        case Control::Kind::Photo: {
            PhotoSource photo = c.photo ? c.photo() : PhotoSource{};
            // A photo with no size or no decoder leaves no item at all.
            if (!photo.size.isEmpty() && photo.decode)
                laid.items.push_back(
                    PhotoItem{photoRect(c.rect.translated(at), photo.size),
                              std::make_shared<const PhotoSource>(std::move(photo))});
            break;
        }
        case Control::Kind::Box:
            laid.items.push_back(BoxItem{c.rect.translated(at), c.border, c.fill});
            break;
        case Control::Kind::Squares:
            // The squares are given relative to the control's corner, not the band's.
            for (const QRect& square : c.squares())
                laid.items.push_back(
                    BoxItem{square.translated(c.rect.topLeft() + at), c.border, c.fill});
            break;
        case Control::Kind::Line:
            laid.items.push_back(LineItem{
                c.rect.topLeft() + at,
                c.rect.topLeft() + at + QPoint(c.rect.width(), c.rect.height()), c.border});
            break;
        case Control::Kind::MultiLine:
            layLines(c, formatPicture(c.text, c.value(), layout_.written), at);
            break;
        }
    }
    // Growth counts towards the band's height only for texts declared to end within it.
    laid.height = band.rect.height() + pushDown(band.rect.height());
    return laid;
}

Report::Laid Report::layDetail(const Band& band) const {
    // A band without a width takes the whole body, so nothing stands beside it. Its contents start
    // at the band's x, which is why that is taken off the width left to them.
    const int cellWidth = band.rect.width() > 0 ? band.rect.width() : layout_.body.width();
    return lay(band, cellWidth, cellWidth - band.rect.x());
}

// Looks at the items themselves, since they may reach below the band's height, and compares their
// lowest edge with the part of the paper the printer can reach.
bool Report::printable(const Laid& laid, QPoint at) const {
    int contentsBottom = 0;
    for (const PageItem& item : laid.items)
        contentsBottom = std::max(contentsBottom, bottom(item));
    return layout_.body.top() + at.y() + contentsBottom <=
           layout_.pageSize().height() - layout_.unprintable.bottom();
}

// The page is added before its header is laid, so that the header sees its own page number. The
// row state starts afresh, since it describes only the last page.
void Report::openPage() {
    pages_.push_back(Page{layout_.pageSize(), {}, layout_.title});
    pageOpen_ = true;
    rowStarted_ = false;
    rowTop_ = 0;
    rowHeight_ = 0;
    cursorX_ = 0;
    if (layout_.header) {
        const int width = layout_.header->rect.width();
        addToPage(lay(*layout_.header, width, width));
    }
}

void Report::addToPage(Laid laid) {
    Page& page = pages_.back();
    // Indices in the band count from its own first item, so they are moved on by what the page
    // already holds: slot 1 on a page of 12 items becomes 13. This must come before the items are
    // appended.
    for (const auto& [item, control] : laid.pageOfPages)
        pageOfPages_.push_back({pageCount() - 1, page.items.size() + item, control});
    for (PageItem& item : laid.items)
        page.items.push_back(std::move(item));
}

// Fits each text from its control's font rather than the run's present one, so a repeated call
// with more pages starts from the declared size again.
void Report::countPages() {
    for (const PageOfPages& slot : pageOfPages_) {
        auto& run = std::get<TextRun>(pages_[slot.page].items[slot.item]);
        const FittedLine fitted = fitText(pageOfPagesText(slot.page + 1, pageCount()),
                                          slot.control->font, run.rect.width(), true);
        run.text = fitted.text;
        run.font = fitted.font;
    }
}

// The footer is laid while its page is still the last, and the sink hears of the page after that.
// Totals in "Page 1 of 1" are still provisional at that moment.
void Report::closePage() {
    if (layout_.footer) {
        const int width = layout_.footer->rect.width();
        addToPage(lay(*layout_.footer, width, width));
    }
    pageOpen_ = false;
    if (sink_)
        sink_(pageName(pageCount()));
}

// Moves items from body coordinates to page coordinates. While an entry is open it also notes that
// part of it is on paper, which makes turnPage add the continuation band.
void Report::place(std::vector<PageItem> items, QPoint at) {
    for (PageItem& item : items) {
        shift(item, layout_.body.topLeft() + at + layout_.detailOffset);
        pages_.back().items.push_back(std::move(item));
    }
    entryPlaced_ = entryOpen_;
}

void Report::turnPage() {
    closePage();
    openPage();
    const Band* repeated = repeated_.isEmpty() ? nullptr : detailBand(repeated_);
    // Chosen before the loop, because placing the repeated band goes through place, which would
    // mark an open entry as begun.
    const Band* continuation =
        entryPlaced_ && layout_.continuation ? &*layout_.continuation : nullptr;
    for (const Band* opening : {repeated, continuation}) {
        if (!opening)
            continue;
        Laid laid = layDetail(*opening);
        const int top = freeTop();
        const int height = laid.height;
        place(std::move(laid.items), QPoint(0, top));
        rowStarted_ = true;
        rowTop_ = top;
        rowHeight_ = height;
        cursorX_ = layout_.body.width(); // what follows starts a row of its own
    }
}

// The top of the next row: below the current row, or 0 in a body that holds nothing.
int Report::freeTop() const {
    return rowStarted_ ? rowTop_ + rowHeight_ : 0;
}

void Report::beginEntry() {
    entryOpen_ = true;
    entryPlaced_ = false;
}

void Report::endEntry() {
    entryOpen_ = false;
    entryPlaced_ = false;
}

const Band* Report::detailBand(const QString& name) const {
    const auto band = std::find_if(layout_.details.begin(), layout_.details.end(),
                                   [&](const Band& b) { return b.name == name; });
    return band == layout_.details.end() ? nullptr : &*band;
}

void Report::print(const QString& bandName) {
    const Band* band = detailBand(bandName);
    if (!band)
        return;
    Laid laid = layDetail(*band);
    if (!pageOpen_)
        openPage();
    // The page must be open before this comparison. Headings left on an earlier page, as after
    // newPage, no longer match the page count and stay where they are.
    if (kept_ && kept_->page == pageCount())
        placeAfterKept(std::move(laid));
    else
        placeInFlow(std::move(laid));
    kept_.reset();
}

void Report::printKeptWithNext(const QString& bandName) {
    const Band* band = detailBand(bandName);
    if (!band)
        return;
    Laid laid = layDetail(*band);
    if (!pageOpen_)
        openPage();
    // Placing uses up the items, so a copy is kept for laying the heading again on the next page.
    Laid copy = laid;
    if (kept_ && kept_->page == pageCount()) {
        placeAfterKept(std::move(laid));
    } else {
        // Notes the item count and row as they were before the first heading, which tells
        // placeAfterKept what to take off the page. Further headings join the same group.
        kept_ = Kept{pageCount(),
                     pages_.back().items.size(),
                     Row{rowStarted_, rowTop_, rowHeight_, cursorX_},
                     {}};
        placeInFlow(std::move(laid));
    }
    if (kept_->page != pageCount()) // it turned the page, and heads the next one
        kept_ = Kept{pageCount(), 0, Row{}, {}};
    kept_->bands.push_back(std::move(copy));
}

void Report::repeatOnEachPage(const QString& bandName) {
    repeated_ = bandName;
}

void Report::placeInFlow(Laid laid) {
    const int bodyWidth = layout_.body.width();
    const int bodyHeight = layout_.body.height();
    // Bands narrower than the body stand side by side: with a body of 7500, three of 2500 fill a
    // row and the fourth starts a new one.
    bool newRow = !rowStarted_ || cursorX_ + laid.width > bodyWidth;
    QPoint at = newRow ? QPoint(0, freeTop()) : QPoint(cursorX_, rowTop_);
    // A page is turned only when something stands on it, since an empty one would be followed by
    // another with no more room.
    if (rowStarted_ && (at.y() + laid.height > bodyHeight || !printable(laid, at))) {
        turnPage();
        at = QPoint(0, freeTop());
        newRow = true;
    }
    if (at.y() + laid.height > bodyHeight) {
        placeSplit(std::move(laid), at.y());
        return;
    }
    const int width = laid.width;
    const int height = laid.height;
    place(std::move(laid.items), at);
    rowStarted_ = true;
    rowTop_ = at.y();
    // A row is as high as its tallest band, so the next row clears them all.
    rowHeight_ = newRow ? height : std::max(rowHeight_, height);
    cursorX_ = at.x() + width;
}

void Report::placeAfterKept(Laid laid) {
    const int bodyHeight = layout_.body.height();
    const QPoint below(0, freeTop());
    if (below.y() + laid.height <= bodyHeight && printable(laid, below)) {
        placeInFlow(std::move(laid));
        return;
    }
    Kept kept = std::move(*kept_);
    if (kept.before.started) {
        // Something precedes the headings on their page: they start the next one instead.
        pages_.back().items.resize(kept.firstItem);
        rowStarted_ = kept.before.started;
        rowTop_ = kept.before.top;
        rowHeight_ = kept.before.height;
        cursorX_ = kept.before.cursorX;
        // The page is turned without turnPage, so neither the repeated band nor the continuation
        // goes above the moved headings.
        closePage();
        openPage();
        // The group now belongs to the new page, so a heading printed next still finds it there
        // and joins it.
        kept.page = pageCount();
        kept.firstItem = pages_.back().items.size();
        kept.before = {};
        for (const Laid& heading : kept.bands)
            placeInFlow(heading);
    }
    *kept_ = std::move(kept);
    const int y = freeTop();
    // Splitting starts right below the headings. placeInFlow would turn the page first and leave
    // them alone at the foot.
    if (y + laid.height > bodyHeight)
        placeSplit(std::move(laid), y);
    else
        placeInFlow(std::move(laid));
}

// Fills the rest of the body and whole bodies after it with a band taller than that,
// cutting only between text lines. Its items are taken top to bottom, each page's in the
// band's order, so a band of many lines costs no more than its lines.
void Report::placeSplit(Laid laid, int y) {
    // Item positions count from the band's start, y from the body's top. An item at 8300, with
    // 8000 already placed and y at 0, therefore lands at 300, which is why parts are placed at y -
    // done.
    const int bodyHeight = layout_.body.height();
    std::vector<PageItem>& items = laid.items;
    std::vector<std::size_t> byTop(items.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t(0));
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return top(items[a]) < top(items[b]); });
    std::size_t next = 0;             // the first of byTop not yet on a page
    std::vector<std::size_t> carried; // boxes cut at a page's foot: their lower parts
    int done = 0;                     // the band's height placed on the pages before
    const auto upTo = [&](int cut) {
        std::vector<std::size_t> reached = carried;
        for (std::size_t i = next; i < byTop.size() && top(items[byTop[i]]) < cut; ++i)
            reached.push_back(byTop[i]);
        return reached;
    };
    const auto placeInOrder = [&](std::vector<std::pair<std::size_t, PageItem>> parts, int at) {
        // Later items are drawn over earlier ones, so the band's order is restored here; in order
        // of their tops a box's fill could cover its text.
        std::stable_sort(parts.begin(), parts.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<PageItem> placed;
        placed.reserve(parts.size());
        for (auto& part : parts)
            placed.push_back(std::move(part.second));
        place(std::move(placed), QPoint(0, at));
    };
    while (y + laid.height - done > bodyHeight) {
        const int room = bodyHeight - y;
        int cut = done + room;
        const auto crosses = [&](const PageItem& item) {
            return (std::holds_alternative<TextRun>(item) ||
                    std::holds_alternative<PhotoItem>(item)) &&
                   top(item) < cut && bottom(item) > cut;
        };
        // Raising the cut above one text can make it cross another, so this repeats until none is
        // crossed. With the cut at 8000, a text from 7900 to 8060 raises it to 7900, and a
        // neighbour from 7800 to 7950 then raises it to 7800.
        for (bool moved = true; moved;) {
            moved = false;
            for (const std::size_t i : upTo(cut))
                if (crosses(items[i])) {
                    cut = top(items[i]);
                    moved = true;
                }
        }
        // An item that starts where this page's part begins and is taller than the room would pull
        // the cut back to done, so the full room is used instead.
        if (cut <= done)
            cut = done + room;
        const std::vector<std::size_t> reached = upTo(cut);
        // The carried boxes were counted in next on an earlier page, so only the newly reached
        // items move it on.
        next += reached.size() - carried.size();
        carried.clear();
        std::vector<std::pair<std::size_t, PageItem>> here;
        for (const std::size_t i : reached) {
            if (auto* box = std::get_if<BoxItem>(&items[i]); box && bottom(items[i]) > cut) {
                BoxItem upper = *box;
                // QRect's bottom edge is inclusive, so the upper part ends at cut - 1 and the
                // lower part starts at cut without overlap. The lower part stays in items and may
                // be cut again.
                upper.rect.setBottom(cut - 1);
                box->rect.setTop(cut);
                here.emplace_back(i, upper);
                carried.push_back(i);
            } else {
                here.emplace_back(i, std::move(items[i]));
            }
        }
        placeInOrder(std::move(here), y - done);
        done = cut;
        turnPage();
        // Bands repeated by turnPage take room at the top, so the rest need not start at 0.
        y = freeTop();
    }
    std::vector<std::pair<std::size_t, PageItem>> rest;
    for (const std::size_t i : carried)
        rest.emplace_back(i, std::move(items[i]));
    for (std::size_t i = next; i < byTop.size(); ++i)
        rest.emplace_back(byTop[i], std::move(items[byTop[i]]));
    placeInOrder(std::move(rest), y - done);
    // What remains of the band becomes the current row, so the next band goes beside it or below
    // it as after any other.
    rowStarted_ = true;
    rowTop_ = y;
    rowHeight_ = laid.height - done;
    cursorX_ = laid.width;
}

// Only closes the page; the next band printed opens another, so a call at the end of a report adds
// no empty page.
void Report::newPage() {
    if (pageOpen_)
        closePage();
}

void Report::endPage() {
    if (pageOpen_)
        closePage();
    countPages();
}

const Page* Report::pageNamed(const QString& name) const {
    // Cuts the digit from "page0" to get the prefix. Blanks after the name are ignored; "page"
    // alone, "page0" or a number past the last page gives null.
    const QString prefix = pageName(0).chopped(1);
    const QString kept = withoutTrailingBlanks(name);
    bool isNumber = false;
    const int number = kept.startsWith(prefix) ? kept.mid(prefix.size()).toInt(&isNumber) : 0;
    return isNumber && number >= 1 && number <= pageCount() ? &page(number) : nullptr;
}
