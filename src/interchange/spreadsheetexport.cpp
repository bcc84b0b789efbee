/*
 * Turns the live items of an item file into CSV text with one header row and one line for each
 * item. The header and the lines are built separately, yet both walk the same sequence: the item
 * number, the captioned fields, then the fixed table of other columns. That shared order is what
 * keeps each value under its name. The whole text is gathered in memory while the items are read,
 * and the target is replaced only after the last one.
 */
#include "spreadsheetexport.h"

#include "platform/csv/csvwriter.h"
#include "platform/replacefile.h"
#include "platform/report/picture.h"
#include "platform/stdtime.h"
#include "storage/captionedfields.h"
#include "storage/itemfile.h"
#include "storage/itemnumbers.h"
#include "storage/itemworth.h"
#include "storage/liveitems.h"

namespace {
// Holds references to the record and worth row passed to the reading callback, so it must not be
// kept beyond that call.
struct ItemFacts {
    const ItemRecord& record;
    const WorthRow& worth;
    std::int64_t number;
};

// Zero becomes an empty cell, so a sheet can't tell an amount of zero from one never entered.
QString amountText(Amount a) {
    return a.isZero() ? QString() : a.toPlainText();
}

QString dayText(std::int32_t day) {
    return day == 0 ? QString() : StdTime::dateText(day);
}

// The columns the captioned fields leave, by their names.
struct OtherColumn {
    const char* name;
    QString (*value)(const ItemFacts&);
};

const OtherColumn numberColumn{"Item Number",
                               [](const ItemFacts& f) { return itemNumberText(f.number); }};

// The order here is the column order in both header and lines; a new entry needs no change
// elsewhere.
const OtherColumn otherColumns[] = {
    {"History", [](const ItemFacts& f) { return f.record.history.trimmed(); }},
    {"Description", [](const ItemFacts& f) { return f.record.description.trimmed(); }},
    {"Photo File", [](const ItemFacts& f) { return f.record.photoFile.trimmed(); }},
    {"Replacement Cost", [](const ItemFacts& f) { return amountText(f.worth.replacementCost); }},
    {"Appraised Value", [](const ItemFacts& f) { return amountText(f.worth.appraisedValue); }},
    {"Appraisal Date", [](const ItemFacts& f) { return dayText(f.worth.appraisalDate); }},
    {"Appraiser", [](const ItemFacts& f) { return f.worth.appraiser; }},
    {"Warranty Ends", [](const ItemFacts& f) { return dayText(f.worth.warrantyEnds); }},
    {"Status",
     [](const ItemFacts& f) {
         return f.worth.status == ItemStatus::InTheHome ? QString() : statusName(f.worth.status);
     }},
    {"Status Date", [](const ItemFacts& f) { return dayText(f.worth.statusDate); }},
    {"Status Note", [](const ItemFacts& f) { return f.worth.statusNote; }},
    {"Last Seen", [](const ItemFacts& f) { return dayText(f.worth.lastSeen); }},
};

QString fieldText(const ItemRecord& record, int column) {
    if (column == ItemField::Value)
        return amountText(record.value);
    if (column == ItemField::BuyPrice)
        return amountText(record.buyPrice);
    // A buy date kept as its day number is written as the window shows it.
    if (column == ItemField::BuyDate) {
        const QString kept = record.buyDate.trimmed();
        const std::optional<long> day = dayNumber(FieldValue(kept));
        // Text that yields no day above zero is passed on trimmed, as it was typed.
        return !kept.isEmpty() && day && *day > 0 ? StdTime::dateText(*day) : kept;
    }
    // A field not held as text comes out empty here, so a captioned field of another type needs
    // its own branch above.
    const FieldValue value = record.toRow()[std::size_t(column)];
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

Row lineOf(const ItemFacts& facts) {
    Row row;
    row.emplace_back(numberColumn.value(facts));
    for (const CaptionedField& field : captionedFields)
        row.emplace_back(fieldText(facts.record, field.column));
    for (const OtherColumn& column : otherColumns)
        row.emplace_back(column.value(facts));
    return row;
}

} // namespace

QStringList spreadsheetHeader(const FieldNames& names, bool captions) {
    QStringList header{QString::fromLatin1(numberColumn.name)};
    for (const CaptionedField& field : captionedFields)
        header << (captions ? names.shown(field.caption)
                            : names.defaultName(field.caption).trimmed());
    for (const OtherColumn& column : otherColumns)
        header << QString::fromLatin1(column.name);
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString name = header[i];
        // Only columns to the left are compared, ignoring case, so the first holder keeps its
        // name. If the user's names include "History" and "history (2)", the fixed History column
        // tries "History (2)", finds it used and becomes "History (3)".
        for (int n = 2; header.mid(0, i).contains(header[i], Qt::CaseInsensitive); ++n)
            header[i] = QStringLiteral("%1 (%2)").arg(name).arg(n);
    }
    return header;
}

Result exportSpreadsheet(const QString& itemFile, const QString& target, const FieldNames& names,
                         bool captions) {
    const QStringList header = spreadsheetHeader(names, captions);
    const CsvColumns columns(std::size_t(header.size()), CsvColumn{});
    QByteArray text = csvLine(Row(header.begin(), header.end()), columns);
    const Result read = readLiveItems(
        itemFile, [&](const ItemRecord& item, std::int64_t number, const WorthRow& worth) {
            text += csvLine(lineOf({item, worth, number}), columns);
        });
    // Returning here drops the text gathered so far, before the target has been touched.
    if (!read)
        return read;
    if (!replaceFileWithBytes(target, text, {itemFile}))
        return Result::fromErrorState(target);
    return {};
}
