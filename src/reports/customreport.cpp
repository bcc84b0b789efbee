/*
 * Builds the custom report from the user's choices: which fields are printed, which one sorts and
 * what range it is limited to. The tables tie each check box flag to a caption and a field of the
 * item, and each caption to a sort key. The Sort By text is looked up by caption, so the user's
 * own field names decide the match. The layout holds a band for every field, and printing an item
 * picks out the chosen ones by number. The range check, the report's filter and the range lists
 * share the same lookup of the sort field.
 */
#include "customchoices.h"
#include "itemfilters.h"
#include "printeditem.h"
#include "reportdeclarations.h"
#include "reportparts.h"
#include "reports.h"

#include "platform/textorder.h"
#include "storage/checks.h"
#include "storage/fieldnames.h"
#include "storage/inventory.h"

#include <optional>

// The flags' names do not tell the field; the caption number does, and it must be the one
// fieldBands() gives the same flag, or the box would be labelled unlike the line it prints.
// PRINTRATING, for one, has caption 15 in both and prints the location. The order here is that of
// the window, not of the report.
const std::vector<CustomField>& customFields() {
    static const std::vector<CustomField> fields = {
        {&CustomChoices::PRINTTITLE, "PRINTTITLE", 1, nullptr, 15, 50},
        {&CustomChoices::PRINTSTAR1, "PRINTSTAR1", 3, nullptr, 15, 65},
        {&CustomChoices::PRINTSTAR2, "PRINTSTAR2", 4, nullptr, 15, 80},
        {&CustomChoices::PRINTSTAR3, "PRINTSTAR3", 5, nullptr, 15, 95},
        {&CustomChoices::PRINTCATEGORY, "PRINTCATEGORY", 2, nullptr, 15, 110},
        {&CustomChoices::PRINTREVIEW, "PRINTREVIEW", 6, nullptr, 15, 125},
        {&CustomChoices::PRINTRATING, "PRINTRATING", 15, nullptr, 15, 140},
        {&CustomChoices::PRINTLOCATION, "PRINTLOCATION", 9, nullptr, 15, 155},
        {&CustomChoices::PRINTDIRECTOR, "PRINTDIRECTOR", 13, nullptr, 15, 170},
        {&CustomChoices::PRINTPRODUCER, "PRINTPRODUCER", 12, nullptr, 15, 185},
        {&CustomChoices::PRINTLENGTH, "PRINTLENGTH", 7, nullptr, 80, 50},
        {&CustomChoices::PRINTVALUE, "PRINTVALUE", 8, nullptr, 80, 65},
        {&CustomChoices::PRINTDATE, "PRINTDATE", 10, nullptr, 80, 80},
        {&CustomChoices::PRINTCONDITION, "PRINTCONDITION", 11, nullptr, 80, 95},
        {&CustomChoices::PRINTCUSTOM1, "PRINTCUSTOM1", 17, nullptr, 80, 110},
        {&CustomChoices::PRINTCUSTOM2, "PRINTCUSTOM2", 18, nullptr, 80, 125},
        {&CustomChoices::PRINTBIGREVIEW, "PRINTBIGREVIEW", 0, "History", 80, 170},
        {&CustomChoices::PRINTCAST, "PRINTCAST", 0, "Description", 80, 185},
    };
    return fields;
}

QString customFieldText(const CustomField& field, const FieldNames& names) {
    return field.caption ? names.shown(field.caption) : QString::fromLatin1(field.text);
}

namespace {
// A field the report can print: its check box, caption and value, in band order.
struct FieldBand {
    bool CustomChoices::*chosen;
    int caption;
    ItemValue value;
    QString picture;
};

// The place in this list gives the band its number, so a row added or moved shifts the names of
// the bands after it. Both customLayout() and printChosenBands() count through this same list,
// which keeps them in step.
const std::vector<FieldBand>& fieldBands() {
    static const std::vector<FieldBand> bands = {
        {&CustomChoices::PRINTTITLE, 1, fieldOf(&ItemRecord::title), "@s100"},
        {&CustomChoices::PRINTSTAR1, 3, fieldOf(&ItemRecord::room), "@s100"},
        {&CustomChoices::PRINTSTAR2, 4, fieldOf(&ItemRecord::brand), "@s80"},
        {&CustomChoices::PRINTSTAR3, 5, fieldOf(&ItemRecord::model), "@s80"},
        {&CustomChoices::PRINTCATEGORY, 2, fieldOf(&ItemRecord::category), "@s80"},
        {&CustomChoices::PRINTDIRECTOR, 13, fieldOf(&ItemRecord::condition), "@s80"},
        {&CustomChoices::PRINTPRODUCER, 12, fieldOf(&ItemRecord::quantity), "@s50"},
        {&CustomChoices::PRINTRATING, 15, fieldOf(&ItemRecord::location), "@s50"},
        {&CustomChoices::PRINTREVIEW, 6, fieldOf(&ItemRecord::store), "@s50"},
        {&CustomChoices::PRINTCONDITION, 11, fieldOf(&ItemRecord::heir), "@s50"},
        {&CustomChoices::PRINTVALUE, 8, fieldOf(&ItemRecord::value), "N$11.2B"},
        {&CustomChoices::PRINTLENGTH, 7, fieldOf(&ItemRecord::serial), "@s50"},
        {&CustomChoices::PRINTLOCATION, 9, fieldOf(&ItemRecord::insured), "@s50"},
        {&CustomChoices::PRINTDATE, 10, fieldOf(&ItemRecord::warranty), "@s50"},
        {&CustomChoices::PRINTCUSTOM1, 17, fieldOf(&ItemRecord::custom1), "@s50"},
        {&CustomChoices::PRINTCUSTOM2, 18, fieldOf(&ItemRecord::custom2), "@s50"},
    };
    return bands;
}

// The long texts after the field bands.
struct TextBand {
    bool CustomChoices::*chosen;
    const char* heading;
    ItemValue value;
};

// These are numbered on after the 16 field bands: Description is band17 and History band18.
const std::vector<TextBand>& textBands() {
    static const std::vector<TextBand> bands = {
        {&CustomChoices::PRINTCAST, "Description:", fieldOf(&ItemRecord::description)},
        {&CustomChoices::PRINTBIGREVIEW, "History:", fieldOf(&ItemRecord::history)},
    };
    return bands;
}

QString bandName(int number) {
    return QStringLiteral("band%1").arg(number);
}

// Gives -1 for a name the declaration lacks. The callers use the result as an index without a
// test, so a field named in sortRows() must be declared in the item file.
int fieldIndex(const char* name) {
    const auto& fields = itemFileDeclaration().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == QLatin1String(name))
            return int(i);
    return -1;
}

// A field to sort by: the caption that chooses it, its key, and its text for the
// range test and the range lists.
struct SortRow {
    int caption;
    const char* key;
    const char* field;
};

// The field names are those of the file's declaration and differ from the members of ItemRecord:
// caption 3 prints the member room and sorts by the field artist.
const std::vector<SortRow>& sortRows() {
    static const std::vector<SortRow> rows = {
        {1, "titlekeykey", "title"},       {3, "artistkeykey", "artist"},
        {4, "locationkey", "location"},    {5, "mediakey", "media"},
        {2, "categorykey", "category"},    {6, "ratingkey", "rating"},
        {15, "lenttokey", "lentto"},       {9, "labelkey", "label"},
        {13, "conditionkey", "condition"}, {12, "producerkey", "producer"},
        {7, "lengthkey", "length"},        {8, "valuekey", "value"},
        {10, "copydatekey", "copydate"},   {11, "engineerkey", "engineer"},
        {17, "custom1key", "custom1"},     {18, "custom2key", "custom2"},
    };
    return rows;
}

// The first row whose caption, in its full width, is the Sort By text; null when none.
const SortRow* chosenSortRow(const CustomChoices& choices, const FieldNames& names) {
    // The match is exact, case included. The pointer leads into a static table, so the report's
    // filter may keep it after this call.
    for (const SortRow& row : sortRows())
        if (names.shown(row.caption) == choices.CUSTOMKEY.trimmed())
            return &row;
    return nullptr;
}

// The sort field of a record as text; an amount as a plain number.
QString sortText(const SortRow& row, const Row& record) {
    // A field holds either a text or a whole number; the number is taken as hundredths, so 25000
    // stands for the amount 250.
    const FieldValue& value = record[std::size_t(fieldIndex(row.field))];
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return Amount::fromHundredths(std::get<std::int64_t>(value)).toPlainText();
}

bool sortsAmounts(const SortRow& row) {
    return QLatin1String(row.field) == QLatin1String("value");
}

// Whether the sort field's values can be compared with the limit: any text, or an amount.
bool isLimitOf(const SortRow& row, const QString& limit) {
    return !sortsAmounts(row) || Amount::parse(limit.trimmed()).has_value();
}

// A range limit as the range test compares it: an amount in hundredths, a text upper-cased.
FieldValue limitValue(const SortRow& row, const QString& limit) {
    if (!sortsAmounts(row))
        return FieldValue(limit.toUpper());
    return FieldValue(Amount::parse(limit.trimmed()).value_or(Amount()).hundredths());
}

// The bands of the chosen fields in their order, then the rule under the item.
void printChosenBands(Report& r, const CustomChoices& choices) {
    // The number goes up for unchosen bands too, since it is the band's place in the tables and
    // not a count of printed lines. With only title, brand and description chosen, band1, band3
    // and band17 are printed.
    int number = 0;
    for (const FieldBand& band : fieldBands())
        if (++number, choices.*band.chosen)
            r.print(bandName(number));
    for (const TextBand& band : textBands())
        if (++number, choices.*band.chosen)
            r.print(bandName(number));
    r.print(QStringLiteral("rule"));
}

ReportLayout customLayout(const FieldNames& names, const PrintedItem& item) {
    ReportLayout layout;
    layout.body = QRect(1000, 1000, 6000, 8000);
    layout.header =
        Band{{},
             QRect(1000, 300, 6000, 333),
             {Control::label({0, 0, 6000, 0}, QStringLiteral("Trovella Manager - Custom Report"),
                             arial(16, true, true, QColor(0, 0, 128)), Align::Centre)}};
    layout.footer = pageFooter({1000, 10005, 6000, 167}, {5552, 9, 375, 208}, 8);
    int number = 0;
    for (const FieldBand& band : fieldBands()) {
        const ReportFont valueFont = arial(8, false, band.caption == 1);
        // A band as high as its contents: a long value goes on in lines below.
        Control value = Control::field({1500, 63, 2656, 167}, band.picture,
                                       valueOf(item, band.value), valueFont);
        if (value.fit == Fit::Shrink)
            value.fit = Fit::Wrap;
        // Every field gets its band whether chosen or not, because the choice is made when an item
        // is printed.
        layout.details.push_back(
            Band{bandName(++number),
                 QRect(0, 0, 0, 230),
                 {captionLabel(names, band.caption, {100, 63, 2656, 167}, arial(8, true)), value}});
    }
    for (const TextBand& band : textBands())
        layout.details.push_back(
            Band{bandName(++number),
                 QRect(0, 0, 0, 263),
                 {Control::label({100, 63, 2656, 167}, QString::fromLatin1(band.heading),
                                 arial(8, true)),
                  Control::multiLine({400, 263, 5063, 0}, valueOf(item, band.value),
                                     arial(7, false, true))}});
    // printChosenBands() asks for this band by its name after each item.
    layout.details.push_back(
        Band{QStringLiteral("rule"), QRect(0, 0, 0, 20), {Control::line({94, 9, 5792, 0})}});
    layout.continuation =
        continuationBand(item, {100, 63, 5792, 167}, arial(8, true, true), 100, 230);
    return layout;
}
} // namespace

QString customRangeProblem(const CustomChoices& choices, const FieldNames& names) {
    const SortRow* row = chosenSortRow(choices, names);
    // Without a sort field no range is applied, so whatever the boxes hold is no problem.
    if (!row)
        return {};
    // The low limit is tested first, and the first bad one is reported alone. With the amount
    // field chosen "abc" is refused; with a text field the same limit passes.
    for (const auto* limit : {&choices.RANGELOW, &choices.RANGEHIGH})
        if (!limit->isBlank() && !isLimitOf(*row, limit->text()))
            return QStringLiteral("The range limit \"%1\" is not an amount; type one such as "
                                  "250.00, or leave the box blank for no limit.")
                .arg(limit->trimmed());
    return {};
}

ReportDefinition customReport(const CustomChoices& choices, const FieldNames& names) {
    ReportDefinition report;
    // The layout and print functions are called after this one has returned, so they hold copies
    // of the names and the choices.
    report.layout = [names, item = PrintedItem(report.item)] { return customLayout(names, item); };
    report.caption = QStringLiteral("Report");
    report.title = QStringLiteral("Custom Report");
    report.filter = ItemFilter::live;
    report.printItem = [choices](Report& r) { printChosenBands(r, choices); };
    const SortRow* row = chosenSortRow(choices, names);
    // A Sort By text that matches no caption still gives a report: the live items, with no key set
    // and no range.
    if (!row)
        return report;
    report.key = QString::fromLatin1(row->key);
    // An amount compares as a number, a text upper-cased; a blank box sets no limit.
    const auto limit = [row](const QString& text) -> std::optional<FieldValue> {
        // A limit that is no amount counts as none here. The options window refuses such a limit
        // before it runs the report, but this function does not rely on that.
        if (withoutTrailingBlanks(text).isEmpty() || !isLimitOf(*row, text))
            return std::nullopt;
        return limitValue(*row, text);
    };
    const std::optional<FieldValue> low = limit(choices.RANGELOW.text());
    const std::optional<FieldValue> high = limit(choices.RANGEHIGH.text());
    if (!low && !high)
        return report;
    // This replaces the plain live filter, so it must test for live items itself. Both ends are
    // included: limits of 100.00 and 250.00 become 10000 and 25000, and a stored value of 25000
    // passes while 25001 does not.
    report.filter = [row, low, high](const Row& record) {
        if (!ItemFilter::live(record))
            return false;
        const FieldValue value = sortsAmounts(*row) ? record[std::size_t(fieldIndex(row->field))]
                                                    : FieldValue(sortText(*row, record).toUpper());
        return (!low || ItemFilter::compare(value, *low) >= 0) &&
               (!high || ItemFilter::compare(value, *high) <= 0);
    };
    return report;
}

void runCustomReport(const CustomChoices& choices, const FieldNames& names, Inventory& inventory,
                     const QString& settingsFile, bool showGone) {
    ReportDefinition report = customReport(choices, names);
    report.settingsFile = settingsFile;
    report.showGone = showGone;
    runReport(report, inventory);
}

Queue<CustomEntry> customQueue(const CustomChoices& choices, const FieldNames& names,
                               Inventory& inventory) {
    Queue<CustomEntry> queue;
    const SortRow* row = chosenSortRow(choices, names);
    // A file that was open already stays open for the caller; only one opened here is closed again
    // at the end.
    const bool opened = !inventory.items.isOpen();
    // A file that cannot be opened has been told.
    if (opened && !checkOpen(inventory.items))
        return queue;
    KeyedFile& file = inventory.items.file();
    // The reading goes on without a transaction if none can be begun; then there is none to commit
    // either.
    const bool inTransaction = file.begin().ok();
    Row record;
    Result read = file.set();
    if (read)
        read = file.next(record); // the header record holds no item
    const int deleted = fieldIndex("deleted");
    // With no sort field matched the loop is skipped and the list stays empty, but the commit and
    // close below still happen. A read that fails, as at the end of the file, ends the loop and
    // keeps what was gathered.
    while (row && read && (read = file.next(record))) {
        if (std::get<std::int64_t>(record[std::size_t(deleted)]) != 0)
            continue;
        queue.buffer.QUEUEKEY = sortText(*row, record);
        if (queue.buffer.QUEUEKEY.isBlank())
            continue;
        const QString value = queue.buffer.QUEUEKEY.text();
        // Case is ignored both here and in the ordering, so of Kitchen and KITCHEN only the one
        // read first is listed.
        if (queue.find(
                [&](const CustomEntry& e) { return compareNoCase(e.QUEUEKEY.text(), value) == 0; }))
            continue;
        // Filled again so that the entry added is this value, whatever the search left in the
        // buffer.
        queue.buffer.QUEUEKEY = value;
        queue.addInOrder([](const CustomEntry& a, const CustomEntry& b) {
            return lessNoCase(a.QUEUEKEY.text(), b.QUEUEKEY.text());
        });
    }
    // Only read: a commit that fails loses nothing.
    if (inTransaction)
        (void)file.commit();
    if (opened)
        inventory.items.close();
    return queue;
}
