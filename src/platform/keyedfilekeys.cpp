/*
 * Builds the SQL for the declared keys, which are plain indexes on the table, and creates, finds
 * or drops them. Dropping them makes adding many rows cheaper; buildKeys() puts them back, on a
 * file that is open or one it opens only for this. keysDropped_ records which state the file is
 * in, for the appends.
 */
#include "keyedfileparts.h"

#include "errorstate.h"
#include "sqliteconnection.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {
// A name that is not a declared field gives false and is then treated as a number.
bool isText(const QString& field, const FileDeclaration& decl) {
    bool text = false;
    for (const auto& f : decl.fields)
        if (f.name == field)
            text = f.kind == FieldDeclaration::Text;
    return text;
}
} // namespace

// Only text columns get the collation: a noCase key on a text name and a number id gives "name
// COLLATE NOCASE, id".
QString keyExpression(const KeyDeclaration& key, const FileDeclaration& decl) {
    QStringList parts;
    for (const QString& c : key.components)
        parts << (isText(c, decl) && key.noCase ? c + QStringLiteral(" COLLATE NOCASE") : c);
    return parts.join(QStringLiteral(", "));
}

// The parts are joined with OR, so a record is left out only when every component is blank or
// zero: with name '' and id 7 it is still in the index.
QString keyCondition(const KeyDeclaration& key, const FileDeclaration& decl) {
    if (!key.optional)
        return {};
    QStringList parts;
    for (const QString& c : key.components)
        parts << (isText(c, decl) ? c + QStringLiteral(" <> ''") : c + QStringLiteral(" <> 0"));
    return parts.join(QStringLiteral(" OR "));
}

const KeyDeclaration* findKey(const FileDeclaration& decl, const QString& name) {
    for (const auto& k : decl.keys)
        if (k.name == name && !k.components.isEmpty())
            return &k;
    return nullptr;
}

QStringList KeyedFile::keyStatements() const {
    QStringList statements;
    for (const auto& key : decl_.keys) {
        if (key.components.isEmpty())
            continue;
        QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                          .arg(key.name, decl_.table, keyExpression(key, decl_));
        const QString where = keyCondition(key, decl_);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        statements << sql;
    }
    return statements;
}

// IF NOT EXISTS leaves keys already there as they are, so this also completes a partly built set.
bool KeyedFile::createKeys() {
    for (const QString& sql : keyStatements())
        if (!exec(sql.toUtf8().constData()))
            return false;
    keysDropped_ = false;
    return true;
}

Result KeyedFile::dropKeys() {
    if (!openOrTold(isOpen()))
        return outcome();
    // The kept insert was prepared while the indexes existed; insertStatement() prepares a new one
    // at the next row.
    insert_.reset();
    for (const auto& key : decl_.keys)
        if (!key.components.isEmpty() &&
            !exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(key.name).toUtf8().constData()))
            return outcome();
    keysDropped_ = true;
    clearError();
    return outcome();
}

// True only when every declared key is there, so one missing index is enough for false.
bool KeyedFile::keysPresent() {
    Query query(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    QStringList present;
    while (query.step())
        present << query.text(0);
    for (const auto& key : decl_.keys)
        if (!key.components.isEmpty() && !present.contains(key.name))
            return false;
    return true;
}

Result KeyedFile::buildKeys() {
    const bool wasOpen = isOpen();
    if (!wasOpen) {
        if (!QFileInfo::exists(name_)) {
            setError(ErrorCode::FileNotFound);
            return outcome();
        }
        if (!takeLock())
            return outcome();
        const int rc = openConnection(name_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &db_);
        if (rc != SQLITE_OK)
            setSqliteError(rc, db_, name_);
        if (rc != SQLITE_OK || !checkLayout()) {
            // close() comes between the failure and the return, so the error is kept across it.
            const KeptError failure;
            close();
            failure.restore();
            return outcome();
        }
    }
    insert_.reset();
    const bool ok =
        exec("PRAGMA synchronous = EXTRA; BEGIN IMMEDIATE") && createKeys() && exec("COMMIT");
    if (ok)
        clearError();
    // The outcome is taken before the rollback and the closing, so the caller gets the reason the
    // build itself failed.
    const Result built = outcome();
    if (!ok && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!wasOpen)
        close();
    return built;
}
