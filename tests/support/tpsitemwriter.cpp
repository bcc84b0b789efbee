/*
 * Writes item records as a TPS table laid out from the item file's own declaration. The
 * constructor turns the declared fields into a table definition and notes where each one starts in
 * the record; add() then packs every record at those offsets. Both go through the fields in the
 * same order with the same tests for memos, amounts and bytes, so a length set in one must match
 * the bytes written in the other.
 */
#include "tpsitemwriter.h"

#include "tps/codepage.h"

namespace {
// Fields are recognised by their place in the declaration, so the ItemField values must follow its
// order.
bool isMemo(int field) {
    return field == ItemField::History || field == ItemField::Description;
}
bool isAmount(int field) {
    return field == ItemField::BuyPrice || field == ItemField::Value;
}
bool isByte(int field) {
    return field == ItemField::Deleted || field == ItemField::ListByStars;
}
} // namespace

ItemTpsWriter::ItemTpsWriter(const std::string& prefix) {
    const auto& fields = itemFileDeclaration().fields;
    tps::TableDefinition def;
    def.driverVersion = 2;
    offsets_.assign(fields.size(), 0);
    std::uint16_t at = 0;
    for (int i = 0; i < int(fields.size()); ++i) {
        // A prefix in lower case gives names in lower case.
        const QString plain = fields[std::size_t(i)].name;
        // A prefix counts as lower case when lowering it changes nothing, which also holds for one
        // without letters.
        const bool lower =
            QString::fromStdString(prefix).toLower() == QString::fromStdString(prefix);
        const std::string name = prefix + (lower ? plain : plain.toUpper()).toStdString();
        if (isMemo(i)) {
            tps::Memo m;
            m.name = name;
            m.length = std::uint16_t(fields[std::size_t(i)].width);
            def.memos.push_back(m);
            // Memos take no room in the record: the running offset stays where it is, and the zero
            // kept for them in offsets_ goes unused.
            continue;
        }
        // The group lies over the date and the time after it, two numbers of 4 bytes each. It
        // shares the date's offset and does not advance it, which relies on the time being
        // declared right after its date.
        if (i == ItemField::CreatedDate || i == ItemField::ChangedDate) {
            tps::Field group;
            group.type = tps::FieldType::Group;
            group.offset = at;
            group.name = prefix + (i == ItemField::CreatedDate ? "CREATED" : "CHANGED");
            group.length = 8;
            def.fields.push_back(group);
        }
        tps::Field f;
        f.offset = at;
        f.name = name;
        // Numbers start at 1 and count the groups too: a group stored as the 21st entry makes its
        // date number 22.
        f.number = std::uint16_t(def.fields.size() + 1);
        if (isAmount(i)) {
            f.type = tps::FieldType::Decimal;
            // Nine digits and a sign, at half a byte each, fill 5 bytes; add() passes the same
            // size for amounts.
            f.length = 5;
            f.decimals = 2;
            f.digits = 9;
        } else if (isByte(i)) {
            f.type = tps::FieldType::Byte;
            f.length = 1;
        } else if (fields[std::size_t(i)].kind == FieldDeclaration::Number) {
            f.type = tps::FieldType::Long;
            f.length = 4;
        } else {
            f.type = tps::FieldType::String;
            f.length = std::uint16_t(fields[std::size_t(i)].width);
            f.textLength = f.length;
        }
        offsets_[std::size_t(i)] = at;
        at = std::uint16_t(at + f.length);
        def.fields.push_back(f);
    }
    def.recordLength = at;
    tps::Index byTitle;
    byTitle.name = prefix + "TITLEKEYKEY";
    byTitle.fields = {0};
    def.indexes.push_back(byTitle);

    recordLength_ = at;
    writer_.addTable(1, "ITEMS", def);
}

void ItemTpsWriter::add(const ItemRecord& record) {
    const auto& fields = itemFileDeclaration().fields;
    const Row row = record.toRow();
    // The record starts out as zeros and has the full length the definition gives.
    std::vector<std::uint8_t> data(recordLength_, 0);
    // The memos and the record are written under the same number, which ties them together.
    const auto number = ++count_;
    std::uint8_t memo = 0;
    for (int i = 0; i < int(fields.size()); ++i) {
        const FieldValue& v = row[std::size_t(i)];
        const std::size_t o = offsets_[std::size_t(i)];
        if (isMemo(i)) {
            if (!std::get<QString>(v).isEmpty())
                writer_.addMemo(1, number, memo, tps::toWindows1252(std::get<QString>(v)));
            // The memo number advances for an empty memo too, so the second memo remains number 1
            // when the first has no text.
            ++memo;
        } else if (isAmount(i))
            putDecimal(data, o, std::get<std::int64_t>(v), 5);
        else if (isByte(i))
            putLe(data, o, std::uint64_t(std::get<std::int64_t>(v)), 1);
        else if (fields[std::size_t(i)].kind == FieldDeclaration::Number)
            putLe(data, o, std::uint64_t(std::get<std::int64_t>(v)), 4);
        else
            putText(data, o, tps::toWindows1252(std::get<QString>(v)),
                    std::size_t(fields[std::size_t(i)].width));
    }
    writer_.addRecord(1, number, std::move(data));
}

TpsWriter itemTpsWriter(const std::vector<ItemRecord>& records, const std::string& prefix) {
    ItemTpsWriter items(prefix);
    for (const ItemRecord& r : records)
        items.add(r);
    return items.writer();
}
