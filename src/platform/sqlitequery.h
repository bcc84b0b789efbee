#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One SQL statement: prepared on construction, finalized on destruction. A statement
// that failed to prepare steps to its failure, so a walk over the rows ends the same way
// whatever went wrong.
class Query {
public:
    // A persistent statement is one kept for many runs.
    Query(sqlite3* db, const QString& sql, bool persistent = false);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    // The storage engine's code of the last step, or of the preparation.
    int rc() const { return rc_; }
    // Whether the walk over the rows ended with all of them read.
    bool finished() const;
    // The storage engine's words for rc().
    QString rcText() const;
    sqlite3_stmt* statement() const { return statement_; }

    void bind(int index, std::int64_t value);
    void bindText(int index, const QByteArray& utf8);
    // Without a copy: the text must stay as it is until the statement is rewound.
    void bindTextView(int index, std::string_view utf8);
    // Steps to the next row: false at the end or on a failure, rc() telling which.
    bool step();
    // Ready for another run: the rows read and the values bound go.
    void rewind();

    std::int64_t number(int column) const;
    QString text(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int rc_ = 0;
};
