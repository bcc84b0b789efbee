/*
 * Turns the records of an older-format table into the values the item file stores. findItemTable
 * picks a table and pairs each declared item field with a field or memo of it; readStoredItem then
 * follows those pairs by position, one record at a time, so the map and the declaration must keep
 * the same order. The kind of the target field decides the path: texts go through textOf where
 * needed and then storeText, numbers through numberOf and then fits. The first value that cannot
 * be taken ends the record with a reason in problems, while a text that is too long is only cut
 * and counted.
 */
#include "tpsitems.h"

#include "platform/stdtime.h"
#include "storage/itemrecord.h"
#include "tps/codepage.h"

#include <QDate>

namespace {
// "MOV:TITLE", "zep:Title" and "title" all name the field title.
QString plainName(const std::string& name) {
    // The last colon counts, so "A:B:Title" also gives TITLE. The upper case matches the
    // upper-cased names findItemTable compares with.
    const auto colon = name.rfind(':');
    return tps::fromWindows1252(colon == std::string::npos ? name : name.substr(colon + 1))
        .toUpper();
}

// Gives hundredths whatever the number of decimals: 12.5 with one decimal has the digits 125, and
// one multiplication by 10 makes 1250. 12.340 gives 1234, but 12.345 gives nullopt because its
// third decimal is not zero.
std::optional<std::int64_t> hundredths(const tps::Decimal& d) {
    std::int64_t units = 0;
    const auto whole = d.digits.size() - std::size_t(d.decimals);
    for (std::size_t i = 0; i < d.digits.size(); ++i) {
        const int digit = d.digits[i] - '0';
        // Digits past the cents would be lost.
        if (i >= whole + 2) {
            if (digit != 0)
                return std::nullopt;
            continue;
        }
        // Leaves room for one more digit of up to 9, so the step below cannot overflow; a longer
        // number is refused.
        if (units > (INT64_MAX - 9) / 10)
            return std::nullopt;
        units = units * 10 + digit;
    }
    for (int i = d.decimals; i < 2; ++i)
        units *= 10;
    return d.negative ? -units : units;
}

// The all-zero date stands for no date and gives 0, though QDate would call it invalid. Any other
// date not in the calendar, such as 30 February, gives nullopt.
std::optional<std::int64_t> dayNumberOf(const tps::Date& d) {
    if (d.year == 0 && d.month == 0 && d.day == 0)
        return 0;
    const QDate date(d.year, d.month, d.day);
    if (!date.isValid())
        return std::nullopt;
    return StdTime::dayNumber(date);
}

// Counts hundredths of a second from midnight, plus one, which leaves 0 for the all-zero time:
// 00:00:01.00 gives 101 and 01:00:00.00 gives 360001.
std::int64_t clockOf(const tps::Time& t) {
    if (t.hours == 0 && t.minutes == 0 && t.seconds == 0 && t.hundredths == 0)
        return 0;
    return ((std::int64_t(t.hours) * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths + 1;
}

// Amounts of nine digits, two of them after the point; bytes; 32-bit longs.
bool fits(int field, std::int64_t n) {
    // The limits are in hundredths, as numberOf returns amounts: 9,999,999.99 is 999,999,999 and
    // passes, 10,000,000.00 does not.
    if (field == ItemField::BuyPrice || field == ItemField::Value)
        return n >= -999'999'999 && n <= 999'999'999;
    if (field == ItemField::Deleted || field == ItemField::ListByStars)
        return n >= 0 && n <= 255;
    return n >= INT32_MIN && n <= INT32_MAX;
}

QString noValueIn(const QString& field) {
    return QStringLiteral("its field %1 holds no value the item file can keep").arg(field);
}

// Stores the text as the item field keeps it: without trailing blanks and zeros, cut to the
// field's width (counted), in UTF-8. A character of the code page is one of the width.
void storeText(std::string_view text, int width, std::string& stored, RecordProblems& problems) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0'))
        --end;
    if (end > std::size_t(width)) {
        end = std::size_t(width);
        ++problems.cutTexts;
        // The cut may fall just after a blank inside the text: with width 3, "ab cd" becomes "ab "
        // and is stored as "ab".
        while (end > 0 && text[end - 1] == ' ')
            --end;
    }
    // The width is applied before this step because one Windows-1252 byte can become two or three
    // in UTF-8. The string may still hold an earlier record's text, and the conversion appends.
    stored.clear();
    tps::appendUtf8FromWindows1252(text.substr(0, end), stored);
}

// The text the item file's text field takes, in Windows-1252; nullopt when the value's type
// cannot be one.
std::optional<std::string> textOf(tps::Value&& value) {
    if (auto* text = std::get_if<std::string>(&value))
        return std::move(*text);
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return std::to_string(*n);
    if (const auto* d = std::get_if<tps::Date>(&value)) {
        const auto day = dayNumberOf(*d);
        if (!day)
            return std::nullopt;
        // No date becomes an empty text rather than "0".
        return *day == 0 ? std::string() : std::to_string(*day);
    }
    return std::nullopt;
}

// The number the item file's number field takes; nullopt when the value's type cannot be one.
std::optional<std::int64_t> numberOf(const tps::Value& value, bool isAmount) {
    // A whole number in an amount field counts whole units, so 5 becomes 500 hundredths.
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return isAmount ? *n * 100 : *n;
    if (const auto* d = std::get_if<tps::Decimal>(&value)) {
        const auto cents = hundredths(*d);
        if (!cents)
            return std::nullopt;
        if (isAmount)
            return *cents;
        // Other number fields hold whole numbers: 12.00 arrives as 1200 and gives 12, while 12.50
        // is refused rather than rounded.
        if (*cents % 100 != 0)
            return std::nullopt;
        return *cents / 100;
    }
    if (const auto* d = std::get_if<tps::Date>(&value))
        return dayNumberOf(*d);
    if (const auto* t = std::get_if<tps::Time>(&value))
        return clockOf(*t);
    return std::nullopt;
}
} // namespace

std::optional<ItemTableMap> findItemTable(const tps::File& file) {
    const auto& fields = itemFileDeclaration().fields;
    for (const auto& table : file.tables()) {
        ItemTableMap map;
        // The map points into the file's list of tables, so it must not be used after the file is
        // gone.
        map.table = &table;
        for (const auto& wanted : fields) {
            const QString name = wanted.name.toUpper();
            std::optional<ItemTableMap::Source> found;
            const auto& def = table.definition;
            // Fields are searched before memos and the first match wins, so a field hides a memo
            // of the same name. A group is passed over even when its name fits.
            for (std::size_t i = 0; i < def.fields.size() && !found; ++i)
                if (def.fields[i].type != tps::FieldType::Group &&
                    plainName(def.fields[i].name) == name)
                    found = ItemTableMap::Source{ItemTableMap::Source::Field, i};
            for (std::size_t i = 0; i < def.memos.size() && !found; ++i)
                if (plainName(def.memos[i].name) == name)
                    found = ItemTableMap::Source{ItemTableMap::Source::Memo, i};
            // One field not found rules the table out: sources stays shorter than fields, the size
            // test below fails and the next table is tried.
            if (!found)
                break;
            map.sources.push_back(*found);
        }
        if (map.sources.size() == fields.size())
            return map;
    }
    return std::nullopt;
}

QString tableNames(const tps::File& file) {
    QStringList names;
    for (const auto& table : file.tables()) {
        const QString number = QStringLiteral("table %1").arg(table.number);
        names << (table.name.empty()
                      ? number
                      : QStringLiteral("%1 (%2)").arg(tps::fromWindows1252(table.name), number));
    }
    return names.join(QStringLiteral(", "));
}

// After false, item is filled only up to the field that failed and must not be stored. problems is
// added to and never reset here, so each record needs a fresh one.
bool readStoredItem(tps::File& file, const ItemTableMap& map, const tps::File::Record& record,
                    StoredItem& item, RecordProblems& problems) {
    const auto& targets = itemFileDeclaration().fields;
    const auto& def = map.table->definition;
    item.texts.resize(targets.size());
    item.fields.assign(targets.size(), {});
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const FieldDeclaration& target = targets[i];
        const ItemTableMap::Source& source = map.sources[i];
        const bool isAmount = int(i) == ItemField::BuyPrice || int(i) == ItemField::Value;
        const auto sourceName = [&] {
            return tps::fromWindows1252(source.kind == ItemTableMap::Source::Memo
                                            ? def.memos[source.index].name
                                            : def.fields[source.index].name);
        };
        if (source.kind == ItemTableMap::Source::Memo) {
            bool missing = false;
            // A memo is joined up to a bound: longer ones are cut to the field's width anyway.
            const auto memo =
                file.memo(*map.table, record.number, source.index, missing, std::size_t(1) << 20);
            // A missing part refuses the whole record, whereas a null memo without this flag is
            // stored as an empty text.
            if (missing) {
                problems.unreadable =
                    QStringLiteral("a part of its memo %1 is missing").arg(sourceName());
                return false;
            }
            // A memo is a text: no number field takes it.
            if (target.kind != FieldDeclaration::Text) {
                problems.unreadable = noValueIn(sourceName());
                return false;
            }
            const std::string_view text =
                memo ? std::string_view(reinterpret_cast<const char*>(memo->data()), memo->size())
                     : std::string_view();
            storeText(text, target.width, item.texts[i], problems);
            continue;
        }
        const tps::Field& field = def.fields[source.index];
        if (target.kind == FieldDeclaration::Text) {
            // A text is taken from the record's bytes where it stands.
            if (const auto text = tps::readText(field, record.data)) {
                storeText(*text, target.width, item.texts[i], problems);
                continue;
            }
            // A source that is not a text is written out as one: a number as its digits, a date as
            // its day number. A value that cannot be read and one of an unfit type end the same
            // way.
            auto value = tps::readValue(field, record.data);
            const auto text = value ? textOf(std::move(*value)) : std::nullopt;
            if (!text) {
                problems.unreadable = noValueIn(sourceName());
                return false;
            }
            storeText(*text, target.width, item.texts[i], problems);
            continue;
        }
        const auto value = tps::readValue(field, record.data);
        const auto number = value ? numberOf(*value, isAmount) : std::nullopt;
        if (!number) {
            problems.unreadable = noValueIn(sourceName());
            return false;
        }
        if (!fits(int(i), *number)) {
            problems.unreadable =
                QStringLiteral("its field %1 holds %2, too large for the item file")
                    .arg(sourceName())
                    .arg(*number);
            return false;
        }
        item.fields[i].number = *number;
    }
    // The views are set last, when no text changes any more: storing into a string can move its
    // characters and leave an earlier view dangling.
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].kind == FieldDeclaration::Text)
            item.fields[i].text = item.texts[i];
    return true;
}
