#include "itemnumbers.h"

#include "platform/errorstate.h"
#include "platform/sqlitequery.h"

#include <algorithm>

namespace {
// A number is taken by the stamps of a live titled version as it is written; a pending
// new item, written deleted until it is saved, takes none yet.
constexpr const char* numberItem =
    "BEGIN INSERT OR IGNORE INTO itemnumbers (createddate, createdtime) "
    "VALUES (NEW.createddate, NEW.createdtime); END";

void setFailure(const Query& query, const char* doing) {
    setFileSystemError(QStringLiteral("The item numbers could not be %1").arg(doing),
                       QString::number(query.rc()));
}

bool hasNumbers(const KeyedFile& file) {
    Query table(file.handle(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                              "type = 'table' AND name = 'itemnumbers'"));
    return table.step() && table.number(0) != 0;
}

bool run(KeyedFile& file, const QString& sql) {
    Query query(file.handle(), sql);
    query.step();
    if (!query.finished()) {
        setFailure(query, "saved");
        return false;
    }
    return true;
}
} // namespace

SchemaStep itemNumbersSchemaStep() {
    return {4,
            {QStringLiteral("CREATE TABLE itemnumbers (number INTEGER PRIMARY KEY, "
                            "createddate INTEGER NOT NULL, createdtime INTEGER NOT NULL, "
                            "UNIQUE (createddate, createdtime))"),
             QStringLiteral("INSERT INTO itemnumbers (createddate, createdtime) "
                            "SELECT createddate, createdtime FROM item WHERE trim(title) <> '' "
                            "GROUP BY createddate, createdtime ORDER BY createddate, createdtime"),
             QStringLiteral("CREATE TRIGGER itemnumbersadded AFTER INSERT ON item "
                            "WHEN NEW.deleted = 0 AND trim(NEW.title) <> '' ") +
                 QString::fromLatin1(numberItem),
             QStringLiteral("CREATE TRIGGER itemnumberschanged AFTER UPDATE OF title, deleted, "
                            "createddate, createdtime ON item "
                            "WHEN NEW.deleted = 0 AND trim(NEW.title) <> '' ") +
                 QString::fromLatin1(numberItem)}};
}

QString itemNumberText(std::int64_t number) {
    return number > 0 ? QStringLiteral("TRV-%1").arg(number) : QString();
}

std::int64_t itemNumberOf(const KeyedFile& file, ItemIdentity item) {
    if (!hasNumbers(file))
        return 0;
    Query query(file.handle(), QStringLiteral("SELECT number FROM itemnumbers WHERE "
                                              "createddate = ? AND createdtime = ?"));
    query.bind(1, item.createdDate);
    query.bind(2, item.createdTime);
    const std::int64_t number = query.step() ? query.number(0) : 0;
    if (number == 0 && !query.finished()) {
        setFailure(query, "read");
        return 0;
    }
    return number;
}

std::vector<NumberedItem> readItemNumbers(const KeyedFile& file) {
    std::vector<NumberedItem> numbers;
    if (!hasNumbers(file))
        return numbers;
    Query query(file.handle(), QStringLiteral("SELECT number, createddate, createdtime FROM "
                                              "itemnumbers ORDER BY createddate, createdtime"));
    while (query.step())
        numbers.push_back(
            {{std::int32_t(query.number(1)), std::int32_t(query.number(2))}, query.number(0)});
    if (!query.finished()) {
        setFailure(query, "read");
        return {};
    }
    return numbers;
}

std::int64_t numberIn(const std::vector<NumberedItem>& numbers, ItemIdentity item) {
    const auto stamps = [](ItemIdentity i) { return std::pair(i.createdDate, i.createdTime); };
    const auto found = std::lower_bound(
        numbers.begin(), numbers.end(), stamps(item),
        [&](const NumberedItem& n, const auto& wanted) { return stamps(n.item) < wanted; });
    return found != numbers.end() && found->item == item ? found->number : 0;
}

bool restoreItemNumbers(KeyedFile& file, const std::vector<NumberedItem>& numbers) {
    if (!run(file, QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    bool written = run(file, QStringLiteral("DELETE FROM itemnumbers"));
    Query insert(file.handle(), QStringLiteral("INSERT INTO itemnumbers (number, createddate, "
                                               "createdtime) VALUES (?, ?, ?)"));
    for (const NumberedItem& n : numbers) {
        if (!written)
            break;
        insert.rewind();
        insert.bind(1, n.number);
        insert.bind(2, n.item.createdDate);
        insert.bind(3, n.item.createdTime);
        insert.step();
        written = insert.finished();
        if (!written)
            setFailure(insert, "saved");
    }
    written = written && run(file, QStringLiteral("INSERT OR IGNORE INTO itemnumbers "
                                                  "(createddate, createdtime) "
                                                  "SELECT createddate, createdtime FROM item "
                                                  "WHERE trim(title) <> '' GROUP BY createddate, "
                                                  "createdtime ORDER BY createddate, createdtime"));
    if (written && run(file, QStringLiteral("COMMIT")))
        return true;
    const KeptError failure;
    Query rollback(file.handle(), QStringLiteral("ROLLBACK"));
    rollback.step();
    failure.restore();
    return false;
}
