#include "insurance.h"
#include "itemfilters.h"
#include "reportdeclarations.h"
#include "reportparts.h"

#include "platform/modal.h"
#include "platform/report/picture.h"
#include "platform/stdtime.h"
#include "platform/textorder.h"
#include "platform/ui/imageloader.h"
#include "platform/ui/pdfpage.h"
#include "storage/captionedfields.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"
#include "storage/household.h"
#include "storage/inventory.h"
#include "storage/itemnumbers.h"
#include "storage/itemworth.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {
constexpr int bodyWidth = 6500;
constexpr int photoSide = 3000; // about 3 x 3 inches
constexpr int rowHeight = 165;  // the item's fields beside its photo are no taller than it
const QString amountPicture = QStringLiteral("N$11.2");

// The pieces an item counts for: its quantity when that is a whole number (of up to nine
// digits), else 1.
std::int64_t piecesOf(const ItemRecord& item) {
    const QString quantity = item.quantity.text().trimmed();
    const bool whole = !quantity.isEmpty() && quantity.size() <= 9 &&
                       std::all_of(quantity.begin(), quantity.end(),
                                   [](QChar c) { return c >= u'0' && c <= u'9'; });
    return whole ? quantity.toLongLong() : 1;
}

struct Totals {
    QString name;
    std::int64_t items = 0;
    std::int64_t pieces = 0;
    std::int64_t value = 0; // hundredths
    std::int64_t price = 0;
    std::int64_t replacement = 0;
    std::vector<std::int64_t> numbers{}; // of the items, for the room summary

    void add(const ItemRecord& item, Amount replacementCost) {
        ++items;
        pieces += piecesOf(item);
        value += item.value.hundredths();
        price += item.buyPrice.hundredths();
        replacement += replacementCost.hundredths();
    }
};

// A document printed on its item's page: its picture, with its kind and note under it.
struct Paper {
    PhotoSource picture;
    bool pdf = false; // a PDF's first page, printed larger than an image
    QString kind;     // with its date
    QString note;
};

// What the bands print, gathered by the walk and set row by row as they print.
struct Gathered {
    Inventory* source = nullptr;      // the inventory printed
    std::shared_ptr<ItemRecord> item; // the item printing now: the walk's, then each gathered one
    InsuranceChoices choices;
    AmountsAndDates written;
    FieldNames names;
    Household household;
    QString fileName;
    QString printed;
    std::vector<ItemRecord> items;
    Totals all;
    Totals row;                          // the summary row, group heading or total printing now
    QString text;                        // the heading or note printing now
    QString problem;                     // what could not be read from the file
    PhotoSource photo;                   // the photo of the item printing now
    QString photoNote;                   // why the item's photo is not shown
    std::vector<PhotoSource> thumbnails; // the row of other photos printing now
    QString documents;                   // the kinds and dates of the item's documents
    std::vector<NumberedItem> numbers;   // every item's number
    WorthBook worth;                     // every item's replacement cost
    std::map<QString, int> itemPages;    // the page each item's page is, by its number's text
    std::vector<Paper> papers;           // the item's other documents
    Paper paper;                         // the one printing now
    QStringList unprinted;               // what could not be printed, item by item
    std::set<std::pair<std::int32_t, std::int32_t>> only; // the items chosen, by created stamps
};

// The item page's words for its number: the list above the limit names that page.
const QString numberHeading = QStringLiteral("Item number ");

std::int64_t numberOf(const Gathered& inv, const ItemRecord& item) {
    return numberIn(inv.numbers, identityOf(item));
}

Amount replacementOf(const Gathered& inv, const ItemRecord& item) {
    return inv.worth.of(identityOf(item)).replacementCost;
}

FieldValue text(const QString& s) {
    return FieldValue(s);
}

QString groupOf(const ItemRecord& item, bool byHeir) {
    return byHeir ? item.heir.trimmed() : item.room.trimmed();
}

// A group's name as printed: the blank one says what it lacks.
QString groupName(const Gathered& inv, const QString& group, int captionNumber) {
    return group.isEmpty() ? QStringLiteral("(No %1)").arg(inv.names.shown(captionNumber)) : group;
}

bool chosen(const ItemRecord& item, const QStringList& rooms) {
    if (rooms.isEmpty())
        return true;
    const QString room = item.room.trimmed();
    return std::any_of(rooms.begin(), rooms.end(),
                       [&](const QString& r) { return compareNoCase(r, room) == 0; });
}

// The photo an item names, its shape read from its header; decoded only when drawn.
PhotoSource photoOf(const QString& path) {
    const QSize size = imageSize(path);
    if (size.isEmpty())
        return {};
    return {size, [path](QSize pixels) { return loadImage(path, pixels); }};
}

Control amountField(QRect rect, std::function<FieldValue()> value, bool bold = false) {
    return Control::field(rect, amountPicture, std::move(value), arial(9, bold), Align::Right);
}
Control wrapped(QRect rect, std::function<FieldValue()> value, ReportFont font) {
    Control c = Control::field(rect, {}, std::move(value), std::move(font));
    c.fit = Fit::Wrap;
    return c;
}
Control note(QRect rect, const std::shared_ptr<Gathered>& inv, ReportFont font) {
    return wrapped(
        rect, [inv] { return text(inv->text); }, std::move(font));
}

Band coverBand(const std::shared_ptr<Gathered>& inv) {
    std::vector<Control> controls{
        Control::label({0, 1400, bodyWidth, 600}, QStringLiteral("Home Inventory"), arial(28, true),
                       Align::Centre),
        Control::field(
            {0, 2150, bodyWidth, 360}, {}, [inv] { return text(inv->household.owner); }, arial(16),
            Align::Centre),
        wrapped(
            {600, 2600, bodyWidth - 1200, 200}, [inv] { return text(inv->problem); },
            arial(9, false, true, Qt::darkRed)),
    };
    int y = 3000;
    const auto line = [&](const char* label, std::function<FieldValue()> value,
                          const QString& picture = {}) {
        controls.push_back(
            Control::label({600, y, 2100, 240}, QString::fromUtf8(label), arial(11, true)));
        // Texts run on in lines, the address in its own lines too; numbers stay whole.
        controls.push_back(
            picture.isEmpty()
                ? Control::multiLine({2800, y, 3700, 240}, std::move(value), arial(11))
                : Control::field({2800, y, 3700, 240}, picture, std::move(value), arial(11)));
        y += 300;
    };
    line("Owner:", [inv] { return text(inv->household.owner); });
    line("Address:", [inv] { return text(inv->household.address); });
    line("Insurer:", [inv] { return text(inv->household.insurer); });
    line("Policy number:", [inv] { return text(inv->household.policy); });
    line("Agent's phone:", [inv] { return text(inv->household.agentPhone); });
    y += 300;
    line("File:", [inv] { return text(inv->fileName); });
    line("Printed:", [inv] { return text(inv->printed); });
    line("Rooms:", [inv] {
        return text(inv->choices.rooms.isEmpty() ? QStringLiteral("All")
                                                 : inv->choices.rooms.join(QStringLiteral(", ")));
    });
    // A part of the inventory says so.
    if (!inv->only.empty())
        line("Printed for:", [] { return text(QStringLiteral("The items chosen only")); });
    line(
        "Items:", [inv] { return FieldValue(inv->all.items); }, QStringLiteral("@n9"));
    line(
        "Pieces:", [inv] { return FieldValue(inv->all.pieces); }, QStringLiteral("@n19"));
    line(
        "Total value:", [inv] { return FieldValue(inv->all.value); }, amountPicture);
    line(
        "Total replacement cost:", [inv] { return FieldValue(inv->all.replacement); },
        amountPicture);
    line(
        "Total purchase price:", [inv] { return FieldValue(inv->all.price); }, amountPicture);
    return Band{QStringLiteral("cover"), QRect(0, 0, 0, y), std::move(controls)};
}

Band headingBand(const std::shared_ptr<Gathered>& inv) {
    return Band{QStringLiteral("heading"),
                QRect(0, 0, 0, 520),
                {note({0, 60, bodyWidth, 330}, inv, arial(14, true)),
                 Control::line({0, 440, bodyWidth, 0})}};
}

Band noteBand(const std::shared_ptr<Gathered>& inv) {
    return Band{QStringLiteral("note"),
                QRect(0, 0, 0, 320),
                {note({0, 40, bodyWidth, 220}, inv, arial(10, false, true))}};
}

// Where the columns of a totals table stand: a name, a count and two amounts, or a name,
// a room and a value.
struct Columns {
    QRect name, second, third, fourth;
};
// Kept clear of the strip's edges; the pieces stand between the count and the amounts, the
// replacement cost between the value and the price.
const Columns summaryColumns{
    {60, 30, 1540, 200}, {1650, 30, 450, 200}, {2700, 30, 1200, 200}, {5200, 30, 1240, 200}};
const QRect summaryPieces{2150, 30, 500, 200};
const QRect summaryReplacement{3950, 30, 1200, 200};
// The list above the limit: the number, the item, its room, the page it is on and its value.
const Columns limitColumns{
    {1000, 30, 2300, 200}, {3400, 30, 1400, 200}, {4850, 30, 450, 200}, {5400, 30, 1040, 200}};
const QRect limitNumber{60, 30, 900, 200};

struct Head {
    QRect at;
    QString text;
    Align align;
};

Band columnHeads(const char* name, std::vector<Head> heads) {
    std::vector<Control> controls{
        Control::box({0, 0, bodyWidth, 260}, Qt::black, QColor(255, 255, 128))};
    for (const Head& head : heads)
        controls.push_back(Control::label(head.at, head.text, arial(9, true), head.align));
    return Band{QString::fromLatin1(name), QRect(0, 0, 0, 300), std::move(controls)};
}

Band summaryRow(const char* name, const std::shared_ptr<Gathered>& inv, bool total) {
    std::vector<Control> controls;
    if (total)
        controls.push_back(Control::line({0, 10, bodyWidth, 0}));
    controls.push_back(wrapped(
        summaryColumns.name, [inv] { return text(inv->row.name); }, arial(9, total)));
    Control count = Control::field(
        summaryColumns.second, QStringLiteral("@n9"), [inv] { return FieldValue(inv->row.items); },
        arial(9, total), Align::Right);
    controls.push_back(std::move(count));
    controls.push_back(Control::field(
        summaryPieces, QStringLiteral("@n19"), [inv] { return FieldValue(inv->row.pieces); },
        arial(9, total), Align::Right));
    controls.push_back(amountField(
        summaryColumns.third, [inv] { return FieldValue(inv->row.value); }, total));
    controls.push_back(amountField(
        summaryReplacement, [inv] { return FieldValue(inv->row.replacement); }, total));
    controls.push_back(amountField(
        summaryColumns.fourth, [inv] { return FieldValue(inv->row.price); }, total));
    return Band{QString::fromLatin1(name), QRect(0, 0, 0, 250), std::move(controls)};
}

// Under a room's totals, the numbers of its items.
Band summaryNumbers(const std::shared_ptr<Gathered>& inv) {
    return Band{QStringLiteral("summarynumbers"),
                QRect(0, 0, 0, 100),
                {Control::multiLine(
                    {summaryColumns.name.left(), 0, bodyWidth - 120, 50},
                    [inv] { return text(inv->text); }, arial(8))}};
}

Band limitRow(const std::shared_ptr<Gathered>& inv) {
    const auto number = [inv] { return itemNumberText(numberOf(*inv, *inv->item)); };
    return Band{
        QStringLiteral("limitrow"),
        QRect(0, 0, 0, 250),
        {Control::field(
             limitNumber, {}, [number] { return text(number()); }, arial(9)),
         Control::field(
             limitColumns.third, {},
             [inv, number] {
                 const auto page = inv->itemPages.find(number());
                 return text(page == inv->itemPages.end() ? QString()
                                                          : QString::number(page->second));
             },
             arial(9), Align::Right),
         wrapped(
             limitColumns.name, [inv] { return text(inv->item->title.trimmed()); }, arial(9)),
         wrapped(
             limitColumns.second, [inv] { return text(inv->item->room.trimmed()); }, arial(9)),
         amountField(limitColumns.fourth,
                     [inv] { return FieldValue(inv->item->value.hundredths()); })}};
}

Band limitTotal(const std::shared_ptr<Gathered>& inv) {
    return Band{QStringLiteral("limittotal"),
                QRect(0, 0, 0, 250),
                {Control::line({0, 10, bodyWidth, 0}),
                 wrapped(
                     limitColumns.name, [inv] { return text(inv->row.name); }, arial(9, true)),
                 amountField(
                     limitColumns.fourth, [inv] { return FieldValue(inv->row.value); }, true)}};
}

Band groupBand(const std::shared_ptr<Gathered>& inv) {
    return Band{QStringLiteral("group"),
                QRect(0, 0, 0, 480),
                {Control::box({0, 60, bodyWidth, 340}, Qt::black, QColor(230, 230, 230)),
                 note({80, 110, bodyWidth - 160, 260}, inv, arial(12, true))}};
}

// The item's value in the file's own form: a text, a day number or an amount.
std::function<FieldValue()> columnOf(const std::shared_ptr<Gathered>& inv, int column) {
    return [inv, column] { return inv->item->toRow()[std::size_t(column)]; };
}

QString pictureOf(int column) {
    if (column == ItemField::Value || column == ItemField::BuyPrice)
        return QStringLiteral("N$11.2B");
    if (column == ItemField::BuyDate)
        return QStringLiteral("D2");
    return {};
}

// The item's page: its name, its photo at the left when it has one, every captioned field
// under the user's captions, its texts in full and the day it was last changed.
Band itemBand(const std::shared_ptr<Gathered>& inv, bool withPhoto) {
    std::vector<Control> controls{
        wrapped(
            {0, 0, bodyWidth - 1800, 280}, [inv] { return text(inv->item->title.trimmed()); },
            arial(13, true)),
        Control::field(
            {bodyWidth - 1700, 60, 1700, 220}, {},
            [inv] {
                const std::int64_t number = numberOf(*inv, *inv->item);
                return text(number > 0 ? numberHeading + itemNumberText(number) : QString());
            },
            arial(10, true), Align::Right),
        Control::line({0, 340, bodyWidth, 0}),
    };
    const int left = withPhoto ? photoSide + 200 : 0;
    const int captionWidth = withPhoto ? 1300 : 1800;
    const int valueLeft = left + captionWidth + 100;
    if (withPhoto) {
        controls.push_back(
            Control::photoBox({0, 420, photoSide, photoSide}, [inv] { return inv->photo; }));
        controls.push_back(wrapped(
            {0, 420, photoSide, 200}, [inv] { return text(inv->photoNote); },
            arial(8, false, true, Qt::darkRed)));
    }
    int y = 420;
    const auto row = [&](Control caption, Control value) {
        controls.push_back(std::move(caption));
        controls.push_back(std::move(value));
        y += rowHeight;
    };
    for (const CaptionedField& field : captionedFields) {
        if (field.column == ItemField::Title)
            continue;
        const QString picture = pictureOf(field.column);
        Control value = Control::field({valueLeft, y, bodyWidth - valueLeft, rowHeight - 10},
                                       picture, columnOf(inv, field.column), arial(8));
        // Amounts, dates and the serial number are printed whole; any other text wraps.
        value.fit = picture.isEmpty() && field.column != ItemField::Serial ? Fit::Wrap : Fit::Whole;
        row(captionLabel(inv->names, field.caption, {left, y, captionWidth, rowHeight - 10},
                         arial(8, true)),
            std::move(value));
    }
    row(Control::label({left, y, captionWidth, rowHeight - 10}, QStringLiteral("Replacement cost"),
                       arial(8, true)),
        Control::field(
            {valueLeft, y, bodyWidth - valueLeft, rowHeight - 10}, QStringLiteral("N$11.2B"),
            [inv] { return FieldValue(replacementOf(*inv, *inv->item).hundredths()); }, arial(8)));
    row(Control::label({left, y, captionWidth, rowHeight - 10}, QStringLiteral("Last changed"),
                       arial(8, true)),
        Control::field(
            {valueLeft, y, bodyWidth - valueLeft, rowHeight - 10}, QStringLiteral("D2"),
            [inv] { return FieldValue(std::int64_t(inv->item->changedDate)); }, arial(8)));
    row(Control::label({left, y, captionWidth, rowHeight - 10}, QStringLiteral("Documents"),
                       arial(8, true)),
        wrapped(
            {valueLeft, y, bodyWidth - valueLeft, rowHeight - 10},
            [inv] { return text(inv->documents); }, arial(8)));
    y = std::max(y, withPhoto ? 420 + photoSide : 0) + 100;
    const auto longText = [&](const char* heading, std::function<FieldValue()> value) {
        controls.push_back(
            Control::label({0, y, 0, 0}, QString::fromLatin1(heading), arial(9, true)));
        controls.push_back(
            Control::multiLine({0, y + 200, bodyWidth, 50}, std::move(value), arial(9)));
        y += 400;
    };
    longText("Description:", [inv] { return text(inv->item->description.trimmed()); });
    longText("History:", [inv] { return text(inv->item->history.trimmed()); });
    return Band{withPhoto ? QStringLiteral("photoitem") : QStringLiteral("item"), QRect(0, 0, 0, y),
                std::move(controls)};
}

// On every page: whose inventory, when it was printed, which page of how many.
Band footer(const std::shared_ptr<Gathered>& inv) {
    return Band{
        {},
        {1000, 10420, bodyWidth, 200},
        {Control::line({0, 0, bodyWidth, 0}),
         Control::field(
             {0, 40, 2600, 190}, {}, [inv] { return text(inv->household.owner); }, arial(8)),
         Control::field(
             {2600, 40, 2100, 190}, {},
             [inv] { return text(QStringLiteral("Printed ") + inv->printed); }, arial(8),
             Align::Centre),
         Control::pageOfPages({4900, 40, 1600, 190}, arial(8))}};
}

void printText(Report& r, Gathered& inv, const char* band, const QString& words) {
    inv.text = words;
    r.print(QString::fromLatin1(band));
}

// A heading stays on one page with the start of what follows it.
void printHeading(Report& r, Gathered& inv, const char* band, const QString& words) {
    inv.text = words;
    r.printKeptWithNext(QString::fromLatin1(band));
}

void printSummary(Report& r, Gathered& inv) {
    std::vector<Totals> rooms;
    for (const ItemRecord& item : inv.items) {
        const QString room = groupOf(item, false);
        auto it = std::find_if(rooms.begin(), rooms.end(),
                               [&](const Totals& t) { return compareNoCase(t.name, room) == 0; });
        if (it == rooms.end())
            it = rooms.insert(rooms.end(), Totals{room});
        it->add(item, replacementOf(inv, item));
        if (const std::int64_t number = numberOf(inv, item); number > 0)
            it->numbers.push_back(number);
    }
    std::stable_sort(rooms.begin(), rooms.end(), [](const Totals& a, const Totals& b) {
        return a.name.isEmpty() != b.name.isEmpty() ? b.name.isEmpty() : lessNoCase(a.name, b.name);
    });
    printHeading(r, inv, "heading", QStringLiteral("Summary by %1").arg(inv.names.shown(3)));
    r.printKeptWithNext(QStringLiteral("summaryheads"));
    r.repeatOnEachPage(QStringLiteral("summaryheads"));
    for (Totals& room : rooms) {
        inv.row = room;
        inv.row.name = groupName(inv, room.name, 3);
        r.print(QStringLiteral("summaryrow"));
        std::sort(room.numbers.begin(), room.numbers.end());
        QStringList numbers;
        for (std::int64_t number : room.numbers)
            numbers << itemNumberText(number);
        printText(r, inv, "summarynumbers", numbers.join(QStringLiteral(", ")));
    }
    r.repeatOnEachPage({});
    inv.row = inv.all;
    inv.row.name = QStringLiteral("Total");
    r.print(QStringLiteral("summarytotal"));
}

void printAboveLimit(Report& r, Gathered& inv) {
    // A limit of zero is named too: "$0.00", not left out.
    const QString limit = formatPicture(QStringLiteral("N$11.2"),
                                        FieldValue(inv.choices.limit.hundredths()), inv.written);
    printHeading(r, inv, "heading", QStringLiteral("Items Valued above %1").arg(limit));
    Totals above;
    for (const ItemRecord& item : inv.items) {
        if (item.value <= inv.choices.limit)
            continue;
        if (above.items == 0) {
            r.printKeptWithNext(QStringLiteral("limitheads"));
            r.repeatOnEachPage(QStringLiteral("limitheads"));
        }
        *inv.item = item;
        r.print(QStringLiteral("limitrow"));
        above.add(item, replacementOf(inv, item));
    }
    r.repeatOnEachPage({});
    if (above.items == 0) {
        printText(r, inv, "note", QStringLiteral("No item is valued above %1.").arg(limit));
        return;
    }
    inv.row = above;
    inv.row.name = QStringLiteral("Total of %1 item(s)").arg(above.items);
    r.print(QStringLiteral("limittotal"));
}

constexpr int thumbnailSide = 1500;
// Whole boxes of 1600 that fit in 6500, which is 4. The last one ends at 3 x 1600 + 1500 = 6300.
constexpr int thumbnailsInARow = bodyWidth / (thumbnailSide + 100);

// A row of the item's other photos.
Band thumbnailBand(const std::shared_ptr<Gathered>& inv) {
    std::vector<Control> controls;
    for (int i = 0; i < thumbnailsInARow; ++i)
        controls.push_back(Control::photoBox(
            {i * (thumbnailSide + 100), 0, thumbnailSide, thumbnailSide}, [inv, i] {
                return std::size_t(i) < inv->thumbnails.size() ? inv->thumbnails[std::size_t(i)]
                                                               : PhotoSource{};
            }));
    return Band{QStringLiteral("thumbnails"), QRect(0, 0, 0, thumbnailSide + 150),
                std::move(controls)};
}

// A document in a cell of its own, side by side with the others: its picture, its kind and
// date, its note.
Band paperBand(const char* name, QSize box, const std::shared_ptr<Gathered>& inv) {
    return Band{
        QString::fromLatin1(name),
        QRect(0, 0, box.width() + 100, box.height() + 480),
        // Framed: a white receipt keeps its edges on the paper.
        {Control::box({0, 0, box.width(), box.height()}, QColor(190, 190, 190)),
         Control::photoBox({0, 0, box.width(), box.height()}, [inv] { return inv->paper.picture; }),
         wrapped(
             {0, box.height() + 40, box.width(), 180}, [inv] { return text(inv->paper.kind); },
             arial(8, true)),
         wrapped(
             {0, box.height() + 240, box.width(), 180}, [inv] { return text(inv->paper.note); },
             arial(8, false, true))}};
}

// A kept document's picture: a photo, or a PDF's first page, its shape read now. Its hash
// is checked now and again when it is drawn, so a changed file is never shown as it. A
// document that cannot be read is drawn as a crossed box, failure saying why; one that is
// neither picture (a text, say) gives an empty size.
PhotoSource keptPicture(const QString& itemFile, const Document& document, bool& pdf,
                        QString& failure) {
    const QString path = storedFileOf(itemFile, document.hash);
    const auto checked = [itemFile, document](auto load) {
        return [itemFile, document, load](QSize pixels) {
            return checkStoredFile(itemFile, document).isEmpty() ? load(pixels) : QImage();
        };
    };
    pdf = false;
    failure = checkStoredFile(itemFile, document);
    if (failure.isEmpty()) {
        if (const QSize size = imageSize(path); !size.isEmpty())
            return {size, checked([path](QSize pixels) { return loadImage(path, pixels); })};
        if (const QSizeF points = pdfFirstPageSize(path); !points.isEmpty()) {
            pdf = true;
            return {points.toSize().expandedTo({1, 1}),
                    checked([path](QSize pixels) { return loadPdfFirstPage(path, pixels); }),
                    QStringLiteral("The PDF could not be read.")};
        }
        const bool picture = document.kind == DocumentKind::Photo ||
                             guessedKindOf(document.fileName) == DocumentKind::Photo ||
                             document.fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
        if (!picture)
            return {};
        failure = QStringLiteral("The document \"%1\" could not be read as a picture.")
                      .arg(document.fileName);
    }
    return {
        QSize(1, 1), [](QSize) { return QImage(); },
        QStringLiteral("The %1 could not be read.").arg(documentKindText(document.kind).toLower())};
}

// A document's kind, and its date when it has one.
QString kindAndDate(const Document& d, const AmountsAndDates& written) {
    return d.date
               ? QStringLiteral("%1 (%2)").arg(documentKindText(d.kind), written.dateText(d.date))
               : documentKindText(d.kind);
}

// The item's photo and its documents: the main photo of its documents, else the photo its
// photo field names; its other photos as thumbnails when chosen, and its other documents
// that are pictures unless photos only are chosen.
void takeDocuments(Gathered& inv, const ItemRecord& item) {
    std::vector<Document> documents;
    const QString failure = inv.source->documents().list(identityOf(item), documents);
    QStringList kinds;
    const Document* main = nullptr;
    for (const Document& d : documents) {
        kinds << kindAndDate(d, inv.written);
        if (d.kind == DocumentKind::Photo && (!main || (d.mainPhoto && !main->mainPhoto)))
            main = &d;
    }
    inv.documents = !failure.isEmpty() ? failure
                    : kinds.isEmpty()  ? QStringLiteral("None")
                                       : kinds.join(QStringLiteral(", "));
    inv.photoNote.clear();
    inv.photo = {};
    inv.thumbnails.clear();
    inv.papers.clear();
    const QString title = item.title.trimmed();
    const auto unprinted = [&](const QString& why) {
        inv.unprinted << QStringLiteral("%1: %2").arg(title, why);
    };
    if (!failure.isEmpty())
        unprinted(failure);
    bool pdf = false;
    QString unreadable;
    if (inv.choices.photos && main) {
        inv.photo = keptPicture(inv.source->items.name(), *main, pdf, unreadable);
        if (!unreadable.isEmpty()) {
            inv.photo = {};
            inv.photoNote = unreadable;
            unprinted(unreadable);
        }
    } else if (const QString stored = item.photoFile.trimmed();
               inv.choices.photos && !stored.isEmpty()) {
        inv.photo = photoOf(inv.source->photoFileOf(stored));
        if (inv.photo.size.isEmpty()) {
            inv.photoNote = QStringLiteral("The photo %1 could not be read.")
                                .arg(inv.source->photoFileOf(stored));
            unprinted(inv.photoNote);
        }
    }
    for (const Document& d : documents) {
        const bool photo = d.kind == DocumentKind::Photo;
        if (&d == main ||
            (photo ? !inv.choices.photos || !inv.choices.thumbnails : inv.choices.photosOnly))
            continue;
        PhotoSource picture = keptPicture(inv.source->items.name(), d, pdf, unreadable);
        if (!unreadable.isEmpty())
            unprinted(unreadable);
        if (picture.size.isEmpty())
            continue;
        if (photo)
            inv.thumbnails.push_back(std::move(picture));
        else
            inv.papers.push_back(
                {std::move(picture), pdf, kindAndDate(d, inv.written), d.note.trimmed()});
    }
}

void printThumbnails(Report& r, Gathered& inv) {
    const std::vector<PhotoSource> all = std::move(inv.thumbnails);
    for (std::size_t first = 0; first < all.size(); first += thumbnailsInARow) {
        inv.thumbnails.assign(all.begin() + long(first),
                              all.begin() + long(std::min(all.size(), first + thumbnailsInARow)));
        r.print(QStringLiteral("thumbnails"));
    }
}

void printItems(Report& r, Gathered& inv) {
    const int groupCaption = inv.choices.byHeir ? 11 : 3;
    std::optional<QString> group;
    for (const ItemRecord& item : inv.items) {
        const QString name = groupOf(item, inv.choices.byHeir);
        const bool newGroup = !group || compareNoCase(*group, name) != 0;
        // Each group starts a page, its heading kept with its first item.
        if (inv.choices.onePerPage || newGroup)
            r.newPage();
        if (newGroup) {
            group = name;
            printHeading(r, inv, "group",
                         inv.names.shown(groupCaption) + QStringLiteral(": ") +
                             groupName(inv, name, groupCaption));
        }
        *inv.item = item;
        takeDocuments(inv, item);
        const bool withPhoto = !inv.photo.size.isEmpty() || !inv.photoNote.isEmpty();
        r.beginEntry();
        r.print(withPhoto ? QStringLiteral("photoitem") : QStringLiteral("item"));
        printThumbnails(r, inv);
        for (Paper& paper : inv.papers) {
            inv.paper = std::move(paper);
            r.print(inv.paper.pdf ? QStringLiteral("pdfpage") : QStringLiteral("paper"));
        }
        r.endEntry();
    }
}

// Says which photos and documents could not be printed: their boxes are crossed on the pages.
void tellUnprinted(const QStringList& unprinted) {
    if (unprinted.isEmpty())
        return;
    constexpr int shown = 20;
    QString text = QStringLiteral("These photos and documents could not be printed; the pages "
                                  "show crossed boxes in their place:\n") +
                   unprinted.mid(0, shown).join(QLatin1Char('\n'));
    if (unprinted.size() > shown)
        text += QStringLiteral("\n... and %1 more.").arg(unprinted.size() - shown);
    Modal::message(text, insuranceMessageTitle, Modal::Icon::Exclamation);
}

void printInventory(Report& r, Gathered& inv) {
    inv.all = {};
    for (const ItemRecord& item : inv.items)
        inv.all.add(item, replacementOf(inv, item));
    // Grouped, each group in item order; the blank group last.
    std::stable_sort(inv.items.begin(), inv.items.end(),
                     [by = inv.choices.byHeir](const ItemRecord& a, const ItemRecord& b) {
                         const QString ga = groupOf(a, by), gb = groupOf(b, by);
                         if (ga.isEmpty() != gb.isEmpty())
                             return gb.isEmpty();
                         if (const int c = compareNoCase(ga, gb))
                             return c < 0;
                         return lessNoCase(a.title.trimmed(), b.title.trimmed());
                     });
    r.print(QStringLiteral("cover"));
    r.newPage();
    printSummary(r, inv);
    printAboveLimit(r, inv);
    printItems(r, inv);
}
// The page each numbered item's page is, from the pages of a run.
std::map<QString, int> itemPagesOf(const Report& r) {
    std::map<QString, int> pages;
    for (int page = 1; page <= r.pageCount(); ++page)
        for (const TextRun& run : r.page(page).texts())
            if (run.text.startsWith(numberHeading) && run.font.bold)
                pages.emplace(run.text.mid(numberHeading.size()), page);
    return pages;
}
} // namespace

ReportDefinition insuranceInventory(const InsuranceChoices& choices, const FieldNames& names,
                                    Inventory& inventory, const AmountsAndDates& written) {
    auto inv = std::make_shared<Gathered>();
    ReportDefinition report;
    report.caption = QStringLiteral("Generating Insurance Inventory");
    report.layout = [inv, choices, names, &inventory, item = report.item, written] {
        *inv = Gathered{};
        inv->source = &inventory;
        inv->item = item;
        inv->choices = choices;
        inv->written = written;
        for (const ItemIdentity& chosenItem : choices.items)
            inv->only.emplace(chosenItem.createdDate, chosenItem.createdTime);
        inv->names = names;
        const HouseholdRead read = inventory.household();
        inv->household = read.household;
        if (!read.outcome)
            inv->problem = QStringLiteral("The household details could not be read from %1 "
                                          "(%2).")
                               .arg(inventory.items.name(), read.outcome.message());
        // Printed on every page: its trailing blanks, which no page shows, are dropped once.
        inv->household.owner = withoutTrailingBlanks(inv->household.owner);
        inv->fileName = QFileInfo(inventory.items.name()).fileName();
        inv->printed = written.dateText(StdTime::today());
        ItemNumbersRead numbersRead = readItemNumbers(inventory.items.file());
        inv->numbers = std::move(numbersRead.numbers);
        if (!numbersRead.outcome)
            inv->problem += QStringLiteral(" The item numbers could not be read from %1 (%2).")
                                .arg(inventory.items.name(), numbersRead.outcome.message());
        clearError();
        inv->worth = WorthBook::of(inventory.items.file());
        if (errorCode() != ErrorCode::None)
            inv->problem += QStringLiteral(" The replacement costs could not be read from %1 "
                                           "(%2).")
                                .arg(inventory.items.name(), errorTextWithReason());
        clearError();
        ReportLayout layout;
        layout.body = QRect(1000, 750, bodyWidth, 9500);
        layout.footer = footer(inv);
        layout.details = {
            coverBand(inv),
            headingBand(inv),
            noteBand(inv),
            columnHeads(
                "summaryheads",
                {{summaryColumns.name, names.shown(3), Align::Left},
                 {summaryColumns.second, QStringLiteral("Items"), Align::Right},
                 {summaryPieces, QStringLiteral("Pieces"), Align::Right},
                 {summaryColumns.third, QStringLiteral("Total value"), Align::Right},
                 {summaryReplacement, QStringLiteral("Replacement cost"), Align::Right},
                 {summaryColumns.fourth, QStringLiteral("Total purchase price"), Align::Right}}),
            summaryRow("summaryrow", inv, false),
            summaryRow("summarytotal", inv, true),
            columnHeads("limitheads", {{limitNumber, QStringLiteral("Number"), Align::Left},
                                       {limitColumns.name, names.shown(1), Align::Left},
                                       {limitColumns.second, names.shown(3), Align::Left},
                                       {limitColumns.third, QStringLiteral("Page"), Align::Right},
                                       {limitColumns.fourth, names.shown(8), Align::Right}}),
            limitRow(inv),
            summaryNumbers(inv),
            limitTotal(inv),
            groupBand(inv),
            itemBand(inv, true),
            itemBand(inv, false),
            thumbnailBand(inv),
            paperBand("paper", {thumbnailSide, thumbnailSide}, inv),
            paperBand("pdfpage", {bodyWidth / 2 - 100, 4000}, inv)};
        layout.continuation = continuationBand(inv->item, {0, 40, bodyWidth, 240}, arial(10, true),
                                               60, 360, {Control::line({0, 320, bodyWidth, 0})});
        return layout;
    };
    // Untitled records are no items: the lists and the check leave them out too.
    report.filter = ItemFilter::liveWith(ItemField::Title);
    report.printItem = [inv](Report&) {
        if (chosen(*inv->item, inv->choices.rooms) &&
            (inv->only.empty() ||
             inv->only.count({inv->item->createdDate, inv->item->createdTime})))
            inv->items.push_back(*inv->item);
    };
    report.closing = [inv, layout = report.layout](Report& r) {
        // The list above the limit names the page of each item: a first run of the same
        // inventory, laid out anew, finds them.
        const std::vector<ItemRecord> items = inv->items;
        std::map<QString, int> pages;
        {
            Report first(layout());
            inv->items = items;
            printInventory(first, *inv);
            pages = itemPagesOf(first);
        }
        inv->items = items;
        inv->unprinted.clear();
        inv->itemPages = std::move(pages);
        printInventory(r, *inv);
        inv->items.clear();
        tellUnprinted(inv->unprinted);
    };
    return report;
}
