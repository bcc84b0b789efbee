/*
 * Derives the column layout of the item CSV from the item file's declaration, so that both hold
 * the same fields in the same order, and hands it to the CsvFile behind ItemCsvFile.
 */
#include "itemcsvfile.h"

ItemCsvFile::ItemCsvFile(ItemRecord& buffer) : record(buffer), file_(itemCsvColumns()) {}

const CsvColumns& itemCsvColumns() {
    static const CsvColumns columns = [] {
        CsvColumns c;
        for (const FieldDeclaration& field : itemFileDeclaration().fields) {
            // Texts are told by their kind, the rest by name; a name not listed here becomes a
            // Long.
            if (field.kind == FieldDeclaration::Text)
                c.push_back({CsvColumn::Text, field.width});
            else if (field.name == QLatin1String("buyprice") ||
                     field.name == QLatin1String("value"))
                c.push_back({CsvColumn::Amount, 9});
            else if (field.name == QLatin1String("deleted") ||
                     field.name == QLatin1String("listbystars"))
                c.push_back({CsvColumn::Byte, 0});
            else
                c.push_back({CsvColumn::Long, 0});
        }
        return c;
    }();
    return columns;
}
