#include "tpsitems.h"

#include "platform/stdtime.h"
#include "storage/itemrecord.h"
#include "tps/codepage.h"

#include <QDate>

namespace {
// "MOV:TITLE", "zep:Title" and "TITLE" all name the field TITLE.
QString plainName(const std::string& name) {
    const auto colon = name.rfind(':');
    return tps::fromWindows1252(colon == std::string::npos ? name : name.substr(colon + 1))
        .toUpper();
}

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
        if (units > (INT64_MAX - 9) / 10)
            return std::nullopt;
        units = units * 10 + digit;
    }
    for (int i = d.decimals; i < 2; ++i)
        units *= 10;
    return d.negative ? -units : units;
}

std::optional<std::int64_t> dayNumberOf(const tps::Date& d) {
    if (d.year == 0 && d.month == 0 && d.day == 0)
        return 0;
    const QDate date(d.year, d.month, d.day);
    if (!date.isValid())
        return std::nullopt;
    return StdTime::dayNumber(date);
}

std::int64_t clockOf(const tps::Time& t) {
    if (t.hours == 0 && t.minutes == 0 && t.seconds == 0 && t.hundredths == 0)
        return 0;
    return ((std::int64_t(t.hours) * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths + 1;
}

// Amounts of nine digits, two of them after the point; bytes; 32-bit longs.
bool fits(int field, std::int64_t n) {
    if (field == ItemField::BUYPRICE || field == ItemField::VALUE)
        return n >= -999'999'999 && n <= 999'999'999;
    if (field == ItemField::DELETED || field == ItemField::LISTBYSTARS)
        return n >= 0 && n <= 255;
    return n >= INT32_MIN && n <= INT32_MAX;
}

QString trimmedEnd(QString text) {
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == QLatin1Char(' ') || text.at(end - 1) == QChar(0)))
        --end;
    text.truncate(end);
    return text;
}

// The value as the item file's field takes it; nullopt when its type cannot be.
std::optional<FieldValue> convert(const tps::Value& value, const FieldDeclaration& target,
                                  bool isAmount) {
    if (target.kind == FieldDeclaration::Text) {
        if (const auto* text = std::get_if<std::string>(&value))
            return trimmedEnd(tps::fromWindows1252(*text));
        if (const auto* n = std::get_if<std::int64_t>(&value))
            return QString::number(*n);
        if (const auto* d = std::get_if<tps::Date>(&value)) {
            const auto day = dayNumberOf(*d);
            if (!day)
                return std::nullopt;
            return *day == 0 ? QString() : QString::number(*day);
        }
        return std::nullopt;
    }
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return isAmount ? *n * 100 : *n;
    if (const auto* d = std::get_if<tps::Decimal>(&value)) {
        const auto cents = hundredths(*d);
        if (!cents)
            return std::nullopt;
        if (isAmount)
            return *cents;
        if (*cents % 100 != 0)
            return std::nullopt;
        return *cents / 100;
    }
    if (const auto* d = std::get_if<tps::Date>(&value)) {
        const auto day = dayNumberOf(*d);
        return day ? std::optional<FieldValue>(*day) : std::nullopt;
    }
    if (const auto* t = std::get_if<tps::Time>(&value))
        return clockOf(*t);
    return std::nullopt;
}
} // namespace

std::optional<ItemTableMap> findItemTable(const tps::File& file) {
    const auto& fields = itemFileDeclaration().fields;
    for (const auto& table : file.tables()) {
        ItemTableMap map;
        map.table = &table;
        for (const auto& wanted : fields) {
            const QString name = wanted.name.toUpper();
            std::optional<ItemTableMap::Source> found;
            const auto& def = table.definition;
            for (std::size_t i = 0; i < def.fields.size() && !found; ++i)
                if (def.fields[i].type != tps::FieldType::Group &&
                    plainName(def.fields[i].name) == name)
                    found = ItemTableMap::Source{ItemTableMap::Source::Field, i};
            for (std::size_t i = 0; i < def.memos.size() && !found; ++i)
                if (plainName(def.memos[i].name) == name)
                    found = ItemTableMap::Source{ItemTableMap::Source::Memo, i};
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

Row itemRow(tps::File& file, const ItemTableMap& map, const tps::File::Record& record,
            RecordProblems& problems) {
    const auto& targets = itemFileDeclaration().fields;
    const auto& def = map.table->definition;
    Row row(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const FieldDeclaration& target = targets[i];
        const ItemTableMap::Source& source = map.sources[i];
        const bool isAmount = int(i) == ItemField::BUYPRICE || int(i) == ItemField::VALUE;
        std::optional<FieldValue> value;
        QString sourceName;
        if (source.kind == ItemTableMap::Source::Memo) {
            bool missing = false;
            // A memo is joined up to a bound: longer ones are cut to the field's width anyway.
            const auto memo =
                file.memo(*map.table, record.number, source.index, missing, std::size_t(1) << 20);
            sourceName = tps::fromWindows1252(def.memos[source.index].name);
            if (missing) {
                problems.unreadable =
                    QStringLiteral("a part of its memo %1 is missing").arg(sourceName);
                return {};
            }
            tps::Value text = std::string(memo ? std::string(memo->begin(), memo->end()) : "");
            value = convert(text, target, isAmount);
        } else {
            const tps::Field& field = def.fields[source.index];
            sourceName = tps::fromWindows1252(field.name);
            const auto read = tps::readValue(field, record.data);
            if (read)
                value = convert(*read, target, isAmount);
        }
        if (!value) {
            problems.unreadable =
                QStringLiteral("its field %1 holds no value the item file can keep")
                    .arg(sourceName);
            return {};
        }
        if (auto* text = std::get_if<QString>(&*value); text && text->size() > target.width) {
            text->truncate(target.width);
            ++problems.cutTexts;
        }
        if (const auto* number = std::get_if<std::int64_t>(&*value);
            number && !fits(int(i), *number)) {
            problems.unreadable =
                QStringLiteral("its field %1 holds %2, too large for the item file")
                    .arg(sourceName)
                    .arg(*number);
            return {};
        }
        row[i] = std::move(*value);
    }
    return row;
}
