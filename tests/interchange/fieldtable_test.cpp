#include "conversionfixture.h"
#include "runsql.h"

#include "storage/captionedfields.h"
#include "storage/fieldtable.h"

#include <map>

namespace {
bool isAmount(int field) {
    return field == ItemField::BuyPrice || field == ItemField::Value;
}

// The item table's columns as every item file has them, after its position.
const QStringList storedColumns = {
    "title",       "lenddate",    "buyprice", "givento",     "dategiven",   "category",
    "artist",      "lentto",      "location", "length",      "media",       "value",
    "label",       "copydate",    "engineer", "custom1",     "producer",    "custom2",
    "condition",   "graphicfile", "deleted",  "createddate", "createdtime", "changeddate",
    "changedtime", "artistkey",   "titlekey", "listbystars", "contents",    "rating",
    "songs"};

// The user's default name of each captioned field.
const std::map<int, QString> defaultNames = {
    {ItemField::Title, "Item"},          {ItemField::Category, "Category"},
    {ItemField::Room, "Room"},           {ItemField::Brand, "Brand"},
    {ItemField::Model, "Model"},         {ItemField::Store, "Store"},
    {ItemField::Serial, "Serial #"},     {ItemField::Value, "Value"},
    {ItemField::Insured, "Insured"},     {ItemField::Warranty, "Warranty"},
    {ItemField::Heir, "Heir"},           {ItemField::Quantity, "Quantity"},
    {ItemField::Condition, "Condition"}, {ItemField::BuyPrice, "Buy Price"},
    {ItemField::Location, "Location"},   {ItemField::BuyDate, "Buy Date"},
    {ItemField::Custom1, "Custom1"},     {ItemField::Custom2, "Custom2"},
};

// The conversions never carry these; a CSV line holds them blank.
bool carried(int field) {
    return field != ItemField::GivenTo && field != ItemField::DateGiven &&
           field != ItemField::ListByStars;
}

// The columns of the item table as a new item file declares them.
QStringList itemColumns(const QString& file) {
    const QString content = QString::fromUtf8(storedContent(file));
    const qsizetype start = content.indexOf("CREATE TABLE item (");
    EXPECT_GE(start, 0);
    const qsizetype open = content.indexOf('(', start), close = content.indexOf(')', open);
    QStringList columns;
    for (const QString& part : content.mid(open + 1, close - open - 1).split(','))
        columns << part.trimmed().section(' ', 0, 0);
    return columns;
}

using FieldTableTest = ConversionTest;

// Every field's row: its column is in a new item file, its place in a CSV line holds its
// value, its caption number names it with its default name.
TEST_F(FieldTableTest, EachRowNamesItsColumnCsvPlaceAndCaption) {
    Row row;
    for (const FieldRow& field : fieldTable) {
        if (field.width > 0)
            row.emplace_back(QStringLiteral("f%1").arg(field.field));
        else // an amount in hundredths: whole units
            row.emplace_back(std::int64_t(field.field) * (isAmount(field.field) ? 100 : 1));
    }
    ItemRecord item;
    item.fromRow(row);
    makeItemFile("Garage.trv", {item});
    exportFile("Garage.trv");
    QList<QByteArray> lines = bytesOf("Garage.CSV").split('\n');
    ASSERT_EQ(lines.size(), 3); // the header, the item and the end of the last line
    const QList<QByteArray> csv = lines[1].chopped(1).split(',');
    ASSERT_EQ(csv.size(), qsizetype(fieldTable.size()));
    const QStringList columns = itemColumns("Garage.trv");
    EXPECT_EQ(columns, QStringList{"position"} + storedColumns);
    const FieldNames names;

    for (const FieldRow& field : fieldTable) {
        const QString column = QString::fromLatin1(field.column.data(), field.column.size());
        SCOPED_TRACE(column.toStdString());
        EXPECT_EQ(column, storedColumns.value(field.field));
        EXPECT_EQ(columns.value(field.field + 1), column);
        const FieldDeclaration& stored = itemFileDeclaration().fields.at(field.field);
        EXPECT_EQ(stored.name, column);
        EXPECT_EQ(stored.width, field.width);

        QByteArray expected = QByteArray::number(field.field);
        if (field.width > 0)
            expected = "\"f" + expected + "\"";
        else if (isAmount(field.field))
            expected += ".00";
        if (!carried(field.field))
            expected = field.width > 0 ? "\"\"" : "0";
        EXPECT_EQ(csv[field.field], expected);

        if (field.caption == 0) {
            EXPECT_FALSE(defaultNames.count(field.field));
            continue;
        }
        EXPECT_EQ(captionedField(field.field).caption, field.caption);
        EXPECT_EQ(names.defaultName(field.caption).trimmed(), defaultNames.at(field.field));
    }
}
} // namespace
