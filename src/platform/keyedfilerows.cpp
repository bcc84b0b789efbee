/*
 * Moves records between the table and Row values, through prepared statements that are kept and
 * reused. A read or an insert sets position_, the current record, and put(), putNumber() and
 * remove() act on whatever position_ names. Fields are bound and read by their order in the
 * declaration, so the SQL text and the binding must follow the same order. Appending first drops
 * the keys, which stay away until they are built again.
 */
#include "keyedfileparts.h"

#include "errorstate.h"

#include <QStringDecoder>
#include <sqlite3.h>

namespace {
// Only spaces at the end go: "ab  " becomes "ab", and a text of spaces alone becomes empty.
QString withoutTrailingBlanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Decodes into the string's own storage when it is the string's alone and has room, so a
// walk over many records allocates once per field rather than once per record.
void decodeUtf8Into(QString& out, const char* bytes, int size) {
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so size is room enough; a
    // two-byte letter gives one unit and a four-byte character two. The second resize cuts off
    // what was not used.
    out.resize(size);
    // Without the flag the decoder would swallow a byte order mark at the start of a field, and
    // the text read would differ from the text stored.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QChar* end = decoder.appendToBuffer(out.data(), QByteArrayView(bytes, size));
    out.resize(end - out.constData());
}
} // namespace

QString KeyedFile::selectList(const std::vector<int>& fields) const {
    // position always comes first, so the fields start at column 1, as forEachSelected() counts
    // them. Fields {2, 0} of a, b, c give "position, c, a".
    QStringList cols{QStringLiteral("position")};
    if (fields.empty())
        for (const auto& f : decl_.fields)
            cols << f.name;
    for (int i : fields)
        cols << decl_.fields[i].name;
    return cols.join(QStringLiteral(", "));
}

// fields must be the same list that selectList() got for this query, or values land in the wrong
// fields. An empty list reads all fields, so nothing needs blanking first.
void KeyedFile::readRow(const Query& query, Row& row, const std::vector<int>& fields) const {
    if (row.size() != decl_.fields.size())
        row.assign(decl_.fields.size(), FieldValue{});
    // Fields not read are left blank or zero; their strings keep their storage.
    for (std::size_t i = 0; !fields.empty() && i < decl_.fields.size(); ++i) {
        if (decl_.fields[i].kind == FieldDeclaration::Number)
            row[i] = std::int64_t(0);
        else if (auto* s = std::get_if<QString>(&row[i]))
            s->resize(0);
        else
            row[i] = QString();
    }
    sqlite3_stmt* st = query.statement();
    forEachSelected(decl_.fields.size(), fields, [&](std::size_t i, int col) {
        if (decl_.fields[i].kind == FieldDeclaration::Number) {
            row[i] = std::int64_t(sqlite3_column_int64(st, col));
            return;
        }
        auto* s = std::get_if<QString>(&row[i]);
        if (!s)
            s = &row[i].emplace<QString>();
        // The text is fetched before its size, since sqlite3_column_bytes() then counts the bytes
        // of that UTF-8 form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        decodeUtf8Into(*s, text, sqlite3_column_bytes(st, col));
    });
}

// first is the parameter number of field 0: 1 for an insert, 2 for an update, where ?1 is the
// position. A value that is missing or of the wrong kind is written as 0 or as empty text.
void KeyedFile::bindRow(Query& query, const Row& row, int first) const {
    for (std::size_t i = 0; i < decl_.fields.size(); ++i) {
        const int index = first + int(i);
        const FieldValue value = i < row.size() ? row[i] : FieldValue{};
        if (decl_.fields[i].kind == FieldDeclaration::Number) {
            const auto* n = std::get_if<std::int64_t>(&value);
            query.bind(index, n ? *n : 0);
        } else {
            const auto* s = std::get_if<QString>(&value);
            query.bindText(index, s ? withoutTrailingBlanks(*s).toUtf8() : QByteArray());
        }
    }
}

// sql is used only while the slot is empty, so a slot must always be asked for with the same
// statement. A failed prepare leaves the slot empty, and the next call tries again.
Query* KeyedFile::cached(std::unique_ptr<Query>& slot, const QString& sql) {
    if (!slot) {
        auto query = std::make_unique<Query>(db_, sql, true);
        if (!query->prepared()) {
            setSqliteError(query->rc(), db_, name_);
            return nullptr;
        }
        slot = std::move(query);
    }
    slot->rewind();
    return slot.get();
}

Query* KeyedFile::keptStatement(const QString& sql) {
    if (!openOrTold(isOpen()))
        return nullptr;
    // The text itself is the key, so two callers with the same SQL share one statement, and each
    // call rewinds it.
    return cached(keptStatements_[sql], sql);
}

Result KeyedFile::get(std::int64_t position, Row& row) {
    if (!openOrTold(isOpen()))
        return outcome();
    Query* query = cached(
        byPosition_,
        QStringLiteral("SELECT %1 FROM %2 WHERE position = ?1").arg(selectList(), decl_.table));
    if (!query)
        return outcome();
    query->bind(1, position);
    if (query->step()) {
        readRow(*query, row);
        position_ = position;
        clearError();
    } else {
        // No record is current after a failed read: a rewrite must not hit the last one.
        position_ = 0;
        if (query->finished())
            setError(ErrorCode::RecordNotFound);
        else
            setSqliteError(query->rc(), db_, name_);
    }
    // A select left standing on its row would keep a read transaction open on the file.
    query->rewind();
    return outcome();
}

Query* KeyedFile::insertStatement() {
    if (!openOrTold(isOpen()))
        return nullptr;
    // The text is ignored once the statement exists, so none is built for each row of a long
    // import.
    if (insert_)
        return cached(insert_, {});
    QStringList names, marks;
    for (std::size_t i = 0; i < decl_.fields.size(); ++i) {
        names << decl_.fields[i].name;
        // Field 0 is ?1, field 1 is ?2 and so on, which matches bindRow() with first = 1 and the
        // numbering in appendStored().
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    return cached(insert_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(decl_.table, names.join(QStringLiteral(", ")),
                                    marks.join(QStringLiteral(", "))));
}

bool KeyedFile::runInsert(Query& query) {
    query.step();
    query.rewind();
    if (!query.finished()) {
        setSqliteError(query.rc(), db_, name_);
        return false;
    }
    // The new record becomes the current one, so a put() or remove() right after an insert acts on
    // it. A failed insert leaves position_ as it was.
    position_ = sqlite3_last_insert_rowid(db_);
    clearError();
    return true;
}

bool KeyedFile::insert(const Row& row) {
    Query* query = insertStatement();
    if (!query)
        return false;
    bindRow(*query, row, 1);
    return runInsert(*query);
}

Result KeyedFile::add(const Row& row) {
    // The returned bool is not needed here, as insert() leaves its result in the error state that
    // outcome() reads.
    insert(row);
    return outcome();
}

Result KeyedFile::dropKeysForAppend() {
    // The keys are looked for once: asking the file on every row costs a tenth of an import.
    if (!db_ || keysDropped_)
        return {};
    if (keysPresent())
        return dropKeys();
    keysDropped_ = true;
    return {};
}

Result KeyedFile::append(const Row& row) {
    if (const Result dropped = dropKeysForAppend(); !dropped)
        return dropped;
    insert(row);
    return outcome();
}

// Unlike append(), this binds the text as it is given, without cutting trailing blanks. Fields
// beyond the end of the list are bound from an empty StoredField.
Result KeyedFile::appendStored(const std::vector<StoredField>& fields) {
    if (const Result dropped = dropKeysForAppend(); !dropped)
        return dropped;
    Query* query = insertStatement();
    if (!query)
        return outcome();
    for (std::size_t i = 0; i < decl_.fields.size(); ++i) {
        const StoredField field = i < fields.size() ? fields[i] : StoredField{};
        if (decl_.fields[i].kind == FieldDeclaration::Number)
            query->bind(int(i) + 1, field.number);
        else
            query->bindTextView(int(i) + 1, field.text);
    }
    runInsert(*query);
    return outcome();
}

Result KeyedFile::put(const Row& row) {
    if (!openOrTold(isOpen()))
        return outcome();
    QStringList sets;
    // ?1 is the position, so field 0 is ?2 and field 3 is ?5, in step with the bindRow() call
    // below.
    for (std::size_t i = 0; i < decl_.fields.size(); ++i)
        sets << QStringLiteral("%1 = ?%2").arg(decl_.fields[i].name).arg(i + 2);
    Query* query = cached(update_, QStringLiteral("UPDATE %1 SET %2 WHERE position = ?1")
                                       .arg(decl_.table, sets.join(QStringLiteral(", "))));
    if (!query)
        return outcome();
    query->bind(1, position_);
    bindRow(*query, row, 2);
    changeCurrent(*query);
    return outcome();
}

// Writes one field and leaves the others as stored. field must be a valid index into the declared
// fields; each has its own kept statement, since a column name cannot be a parameter.
Result KeyedFile::putNumber(int field, std::int64_t value) {
    if (!openOrTold(isOpen()))
        return outcome();
    Query* query =
        cached(numberUpdates_[field], QStringLiteral("UPDATE %1 SET %2 = ?2 WHERE position = ?1")
                                          .arg(decl_.table, decl_.fields[std::size_t(field)].name));
    if (!query)
        return outcome();
    query->bind(1, position_);
    query->bind(2, value);
    changeCurrent(*query);
    return outcome();
}

Result KeyedFile::remove() {
    if (!openOrTold(isOpen()))
        return outcome();
    Query* query =
        cached(delete_, QStringLiteral("DELETE FROM %1 WHERE position = ?1").arg(decl_.table));
    if (!query)
        return outcome();
    // position_ is not reset afterwards, so removing again without another read finds no row and
    // gives RecordNotFound.
    query->bind(1, position_);
    changeCurrent(*query);
    return outcome();
}

// An update or delete that matches no row is no error to SQLite, so the count of changed rows
// decides. After a failed get() position_ is 0, which is how a rewrite then ends in
// RecordNotFound. The count is read only after the statement finished, as it otherwise belongs to
// an earlier one.
void KeyedFile::changeCurrent(Query& query) {
    query.step();
    query.rewind();
    if (!query.finished())
        setSqliteError(query.rc(), db_, name_);
    else if (sqlite3_changes(db_) == 0)
        setError(ErrorCode::RecordNotFound);
    else
        clearError();
}
