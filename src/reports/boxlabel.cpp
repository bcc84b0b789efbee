// The label of a box: its items' titles and numbers, as many as fit, and one code of every
// number, for moving house.
#include "itemfilters.h"
#include "qrcode.h"
#include "reportdeclarations.h"
#include "reportparts.h"

#include "platform/modal.h"
#include "platform/report/reportfonts.h"
#include "printeditem.h"
#include "storage/documents.h"
#include "storage/inventory.h"
#include "storage/itemnumbers.h"

#include <algorithm>

namespace {
const QString boxBand = QStringLiteral("box");
// Has the cell's size but no controls: printing it passes over one label.
const QString blankBand = QStringLiteral("blank");

// A number of 0 or less counts as none: the item's line then shows "(none)" and the code leaves it
// out.
struct BoxEntry {
    QString title;
    std::int64_t number = 0;
};

// What the report's callbacks share during one run: opening reads the numbers and empties the
// items, printItem adds the items, and closing makes the lines and the code from them just before
// the label is printed.
struct BoxRun {
    std::vector<NumberedItem> numbers;
    std::vector<BoxEntry> items;
    std::vector<QString> lines; // as printed, the last "and N more" when not all fit
    std::vector<QRect> code;    // its modules in the code's square
};

// The largest square at the label's left that leaves it half its width for the lines.
struct BoxPlace {
    QRect code;
    QRect text;
    int lines = 0;
};

BoxPlace boxPlace(LabelStock stock) {
    constexpr int inset = 60;
    const QRect inside = insideEveryLabel(stock);
    const int side = std::min(inside.height(), inside.width() / 2);
    BoxPlace place;
    // With an inside of 2000 by 900 the side is min(900, 1000) = 900; with 1000 by 900 it is 500,
    // and the code stands (900 - 500) / 2 = 200 below the inside's top.
    place.code = QRect(inside.x(), inside.y() + (inside.height() - side) / 2, side, side);
    // QRect::right() is the last column inside, x + width - 1, hence the + 1. For an inside 2000
    // wide from 0 and a side of 900, the text starts at 900 and is 1999 - 60 - 899 = 1040 wide,
    // which leaves the inset of 60 free at the right.
    place.text = QRect(place.code.right() + 1, inside.y() + inset,
                       inside.right() - inset - place.code.right(), inside.height() - 2 * inset);
    // At least one line even where the text is lower than a line, because listedLines counts on a
    // room of 1 or more.
    place.lines = std::max(1, place.text.height() / lineHeight(arial(labelPoints(stock))));
    return place;
}

// "TRV-1 TRV-7 TRV-12": what a scanner types of the code.
QString numbersText(const std::vector<BoxEntry>& items) {
    std::vector<std::int64_t> numbers;
    for (const BoxEntry& item : items)
        if (item.number > 0)
            numbers.push_back(item.number);
    // Sorted, so the code's text depends on which items the box holds and not on the order the
    // report met them. Without any number the result is empty, which fillCode takes to mean no
    // code.
    std::sort(numbers.begin(), numbers.end());
    QStringList texts;
    for (std::int64_t number : numbers)
        texts << itemNumberText(number);
    return texts.join(QLatin1Char(' '));
}

// The lines of the label: each item's number and title while they fit, the last line saying
// how many more there are when not all do.
std::vector<QString> listedLines(const std::vector<BoxEntry>& items, int room) {
    std::vector<QString> lines;
    const bool all = int(items.size()) <= room;
    // The "and N more" line takes one of the lines itself. With a room of 5, five items are all
    // listed, but eight give four items and "and 4 more"; with a room of 1, three items give just
    // "and 3 more".
    const int listed = all ? int(items.size()) : room - 1;
    for (int n = 0; n < listed; ++n) {
        const BoxEntry& item = items[std::size_t(n)];
        lines.push_back((item.number > 0 ? itemNumberText(item.number) : QStringLiteral("(none)")) +
                        QStringLiteral("  ") + item.title);
    }
    if (!all)
        lines.push_back(QStringLiteral("and %1 more").arg(items.size() - std::size_t(listed)));
    return lines;
}

// The code of every number in its square; false, told, when it cannot hold them at modules
// of 0.015" on this label.
bool fillCode(BoxRun& run, const QRect& square, const QString& stockName) {
    const QString text = numbersText(run.items);
    const std::optional<QrCode> code = text.isEmpty() ? std::nullopt : qrCode(text);
    // Whole units only: a square 900 wide and a sideModules() of 33 give 27, with 9 units left
    // over. Rounding up would let the code run out of its square.
    const int module = code ? square.width() / code->sideModules() : 0;
    if (code && module >= QrCode::smallestModule) {
        run.code = code->squares(module);
        return true;
    }
    // Reached in three cases: no numbers at all, a text that qrCode cannot encode, or modules that
    // would come out too small. The last two share a message, whose count includes items without a
    // number.
    Modal::message(
        text.isEmpty()
            ? QStringLiteral("None of the items of the box has a number, so its label carries no "
                             "code.")
            : QStringLiteral("One code on a label of %1 cannot hold the numbers of all %2 items "
                             "of the box. The label lists them without a code: choose a larger "
                             "stock, or put fewer items in the box.")
                  .arg(stockName)
                  .arg(run.items.size()),
        QStringLiteral("Print Box Label"), Modal::Icon::Exclamation);
    return false;
}
} // namespace

// Nothing is printed item by item: the items are gathered and one label is printed in closing. The
// callbacks run after this function has returned, so they share run through a shared_ptr and copy
// the other values; only inventory is held by reference and must outlive the report.
ReportDefinition boxLabel(const BoxLabelChoices& choices, const QString& settingsFile,
                          std::optional<LabelOffset> offset, Inventory& inventory) {
    auto run = std::make_shared<BoxRun>();
    const LabelStock stock = choices.stock;
    const LabelOffset moved =
        offset ? *offset : labelOffset(settingsFile, QString::fromLatin1(labelStockNumber(stock)));
    const BoxPlace place = boxPlace(stock);
    ReportDefinition report;
    report.caption = QStringLiteral("Generating Box Label");
    report.layout = [stock, place, run, moved] {
        ReportLayout layout = labelSheetLayout(stock, moved);
        // The label sheet's own detail band gives only its rectangle here; the two bands below
        // replace the details and both take it, so a skipped label is as large as a printed one.
        const QRect cell = layout.details.front().rect;
        Band box{boxBand, cell, {}};
        // The controls hold functions that look into run when they are called, so the layout need
        // not wait until closing has filled in the code and the lines.
        box.controls.push_back(Control::filledSquares(place.code, [run] { return run->code; }));
        const int height = lineHeight(arial(labelPoints(stock)));
        // One field for each line that has room; those beyond the lines of this run give an empty
        // text.
        for (int n = 0; n < place.lines; ++n)
            box.controls.push_back(Control::field(
                {place.text.x(), place.text.y() + n * height, place.text.width(), height},
                QStringLiteral("@s200"),
                [run, n] {
                    return FieldValue(std::size_t(n) < run->lines.size()
                                          ? run->lines[std::size_t(n)]
                                          : QString());
                },
                arial(labelPoints(stock))));
        layout.details = {std::move(box), Band{blankBand, cell, {}}};
        return layout;
    };
    report.key = QStringLiteral("titlekeykey");
    report.filter = ItemFilter::live;
    report.onStockSheet = true;
    report.opening = [run, &inventory](Report&) {
        // Emptied first, or a second run of the same report would add its items to those of the
        // first.
        run->items.clear();
        ItemNumbersRead read = readItemNumbers(inventory.items.file());
        run->numbers = std::move(read.numbers);
        if (read.outcome)
            return true;
        Modal::message(QStringLiteral("The item numbers could not be read from %1 (%2), so no "
                                      "box label was printed.")
                           .arg(inventory.items.name(), read.outcome.message()),
                       QStringLiteral("Print Box Label"), Modal::Icon::Exclamation);
        return false;
    };
    report.printItem = [run, items = choices.items, item = PrintedItem(report.item)](Report&) {
        if (labelChosen(items, *item))
            run->items.push_back({withoutTrailingBlanks(item->title.text()),
                                  numberIn(run->numbers, identityOf(*item))});
    };
    report.closing = [run, place, start = choices.start,
                      name = QString::fromLatin1(labelStockNumber(stock))](Report& r) {
        run->lines = listedLines(run->items, place.lines);
        // On failure fillCode leaves run->code as it was, so it is cleared here; otherwise the
        // code of an earlier run could be printed beside the new lines.
        if (!fillCode(*run, place.code, name))
            run->code.clear();
        // Passes over the labels already used: a start of 4 prints three blank bands and the box
        // becomes the fourth label; a start of 1 prints none.
        for (int n = 1; n < start; ++n)
            r.print(blankBand);
        r.print(boxBand);
    };
    return report;
}
