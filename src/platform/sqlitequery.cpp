/*
 * Wraps one SQLite statement for its whole life. Parameters are bound by numbers from 1, step()
 * moves through the rows, and the columns of the current row are read by numbers from 0. rewind()
 * makes it ready to be bound and run again.
 */
#include "sqlitequery.h"

#include <sqlite3.h>

Query::Query(sqlite3* db, const QString& sql, bool persistent) {
    const QByteArray utf8 = sql.toUtf8();
    rc_ = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()),
                             persistent ? SQLITE_PREPARE_PERSISTENT : 0, &statement_, nullptr);
    if (rc_ != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

Query::~Query() {
    sqlite3_finalize(statement_);
}

bool Query::finished() const {
    return rc_ == SQLITE_DONE;
}

QString Query::rcText() const {
    return QString::fromUtf8(sqlite3_errstr(rc_));
}

void Query::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void Query::bindText(int index, const QByteArray& utf8) {
    // SQLite takes its own copy, so the caller's bytes may go at once.
    sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void Query::bindTextView(int index, std::string_view utf8) {
    // A null pointer would bind NULL rather than an empty text.
    sqlite3_bind_text(statement_, index, utf8.empty() ? "" : utf8.data(), int(utf8.size()),
                      SQLITE_STATIC);
}

bool Query::step() {
    // rc_ keeps the code of the preparation, so finished() stays false.
    if (!statement_)
        return false;
    rc_ = sqlite3_step(statement_);
    return rc_ == SQLITE_ROW;
}

void Query::rewind() {
    // A reset alone keeps the bindings, and with them pointers to texts given to bindTextView().
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t Query::number(int column) const {
    return sqlite3_column_int64(statement_, column);
}

QString Query::text(int column) const {
    // A NULL column gives a null pointer, which becomes a null QString.
    return QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)));
}
