/*
 * Gives each titled item a lasting number, tied to its created stamps and not to a row of the item
 * table. The schema step numbers the items already there, and from then on two triggers number new
 * ones inside the database, so code that writes items need not call anything here. The functions
 * read the numbers, or replace them all in one transaction that is rolled back on any failure.
 */
#include "itemnumberstable.h"

#include "storeparts.h"

#include "platform/errorstate.h"

namespace {
// A number is taken by the stamps of a live titled version as it is written; a pending
// new item, written deleted until it is saved, takes none yet.
constexpr const char* numberItem =
    "BEGIN INSERT OR IGNORE INTO itemnumbers (createddate, createdtime) "
    "VALUES (NEW.createddate, NEW.createdtime); END";

Result readFailure(const KeyedFile& file, const Query& query) {
    return Result::fileSystemError(QStringLiteral("The item numbers could not be read"),
                                   QString::number(query.rc()), file.name());
}

void setFailure(const Query& query, const char* doing) {
    setFileSystemError(QStringLiteral("The item numbers could not be %1").arg(doing),
                       QString::number(query.rc()));
}

// Meant for statements that give no rows, where finished alone tells success. On failure the error
// state is already set when it returns false.
bool run(KeyedFile& file, const QString& sql) {
    Query query(DriverConnection::of(file), sql);
    query.step();
    if (!query.finished()) {
        setFailure(query, "saved");
        return false;
    }
    return true;
}
} // namespace

// The numbers already given are kept by the UNIQUE stamps: a further version of an item makes the
// trigger's insert a duplicate, which OR IGNORE drops. A new number is one above the highest. At
// the upgrade, stamps (100, 5), (100, 9) and (101, 1) get 1, 2 and 3, however many versions each
// has; deleted titled rows are numbered there too, while the triggers pass them over.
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

bool holdsItemNumbers(const KeyedFile& file) {
    // A failed look-up counts as holding no numbers.
    return holdsTable(file, "itemnumbers").value_or(false);
}

Result selectItemNumber(const KeyedFile& file, ItemIdentity item, std::int64_t& number) {
    Query query(DriverConnection::of(file), QStringLiteral("SELECT number FROM itemnumbers WHERE "
                                                           "createddate = ? AND createdtime = ?"));
    query.bind(1, item.createdDate);
    query.bind(2, item.createdTime);
    number = query.step() ? query.number(0) : 0;
    // No row with the statement finished means the item has no number, which is no failure.
    if (number == 0 && !query.finished())
        return readFailure(file, query);
    return {};
}

Result selectItemNumbers(const KeyedFile& file, std::vector<NumberedItem>& numbers) {
    numbers.clear();
    Query query(DriverConnection::of(file),
                QStringLiteral("SELECT number, createddate, createdtime FROM "
                               "itemnumbers ORDER BY createddate, createdtime"));
    while (query.step())
        numbers.push_back(
            {{std::int32_t(query.number(1)), std::int32_t(query.number(2))}, query.number(0)});
    if (!query.finished()) {
        numbers.clear();
        return readFailure(file, query);
    }
    return {};
}

bool replaceItemNumbers(KeyedFile& file, const std::vector<NumberedItem>& numbers) {
    // IMMEDIATE takes the write lock at once, not at the first change. If that fails there is
    // nothing to roll back, hence the plain return.
    if (!run(file, QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    bool written = run(file, QStringLiteral("DELETE FROM itemnumbers"));
    Query insert(DriverConnection::of(file),
                 QStringLiteral("INSERT INTO itemnumbers (number, createddate, "
                                "createdtime) VALUES (?, ?, ?)"));
    for (const NumberedItem& n : numbers) {
        if (!written)
            break;
        // The one statement serves every number, and SQLite takes new values only once it is
        // reset. This is a plain INSERT, so a number or a pair of stamps that comes twice in the
        // list fails the whole replacement.
        insert.rewind();
        insert.bind(1, n.number);
        insert.bind(2, n.item.createdDate);
        insert.bind(3, n.item.createdTime);
        insert.step();
        written = insert.finished();
        if (!written)
            setFailure(insert, "saved");
    }
    // Runs after the given numbers are in, so the items left out follow the highest of them: after
    // 3 and 10 they get 11, 12 and so on.
    written = written && run(file, QStringLiteral("INSERT OR IGNORE INTO itemnumbers "
                                                  "(createddate, createdtime) "
                                                  "SELECT createddate, createdtime FROM item "
                                                  "WHERE trim(title) <> '' GROUP BY createddate, "
                                                  "createdtime ORDER BY createddate, createdtime"));
    // A failed COMMIT also goes on to the ROLLBACK below, so that the transaction is not left
    // open.
    if (written && run(file, QStringLiteral("COMMIT")))
        return true;
    // Holds the error state across the ROLLBACK, so that the caller sees why the write failed.
    const KeptError failure;
    Query rollback(DriverConnection::of(file), QStringLiteral("ROLLBACK"));
    rollback.step();
    failure.restore();
    return false;
}
