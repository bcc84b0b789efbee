/*
 * Decides whether an open keyed file may be used and brings an older one forward. The page check
 * runs here or in the background, and its verdict is applied once, closing the file when it is
 * bad. The layout check compares the file's sqlite_master with a schema built from the declaration
 * in an in-memory database, and leaves the file's version in version_. The upgrade starts from
 * that version, so checkLayout() has to succeed first.
 */
#include "keyedfileparts.h"

#include "errorstate.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {
constexpr const char* schemaSelect = "SELECT type, name, tbl_name, sql FROM sqlite_master";

// One row of sqlite_master without its page number, as one text.
QString schemaEntry(const Query& query) {
    // The type comes first and a line break follows it, which builtSchema() relies on to pick out
    // the indexes. The SQL is compared as text, so even a changed space in a declared statement
    // makes another layout.
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << query.text(i);
    return parts.join(QLatin1Char('\n'));
}
} // namespace

bool KeyedFile::pagesSound() {
    const PageCheckVerdict verdict = checkPages(db_);
    // The check read every page: give the cache back rather than keep the whole file.
    sqlite3_db_release_memory(db_);
    return applyVerdict(verdict);
}

// The low byte is SQLite's primary code. A bad verdict with SQLITE_ROW, SQLITE_CORRUPT or
// SQLITE_NOTADB means damage and becomes InvalidDataFile; other codes, such as a busy file, go
// through setSqliteError() and keep their own meaning.
bool KeyedFile::applyVerdict(const PageCheckVerdict& verdict) {
    const int rc = verdict.rc & 0xff;
    if (rc != SQLITE_ROW && rc != SQLITE_CORRUPT && rc != SQLITE_NOTADB)
        setSqliteError(verdict.rc, db_, name_);
    else if (!verdict.sound)
        setError(ErrorCode::InvalidDataFile);
    return verdict.sound;
}

// Gives the verdict once: the flag is cleared first, so later calls return success at once. A
// background check that was started is used instead of reading the pages again.
Result KeyedFile::pagesChecked() {
    if (!pagesUnchecked_)
        return {};
    pagesUnchecked_ = false;
    bool sound = true;
    if (pageCheck_) {
        sound = applyVerdict(pageCheck_->verdict());
        pageCheck_.reset();
    } else {
        sound = pagesSound();
    }
    if (sound)
        return {};
    // The failure is taken before close() and its code set again afterwards, so that closing
    // cannot hide why the file was refused.
    const Result failure = outcome();
    close();
    setError(failure.code());
    return failure;
}

// Does nothing when the pages are already checked or a check is under way; ended is then dropped
// uncalled.
void KeyedFile::checkPagesInBackground(std::function<void()> ended) {
    if (pagesUnchecked_ && !pageCheck_)
        pageCheck_ = std::make_unique<BackgroundPageCheck>(storagePath(), std::move(ended));
}

// False also when the pages are unchecked and no background check was started, since
// pagesChecked() would then do the whole reading itself.
bool KeyedFile::pageCheckDone() const {
    return !pagesUnchecked_ || (pageCheck_ && pageCheck_->done());
}

bool KeyedFile::checkLayout() {
    Query applicationId(db_, QStringLiteral("PRAGMA application_id"));
    if (!applicationId.step()) {
        setSqliteError(applicationId.rc(), db_, name_);
        return false;
    }
    Query versionQuery(db_, QStringLiteral("PRAGMA user_version"));
    // A version that cannot be read becomes -1, below any declared version from 0 up, and is
    // refused with the same error as a foreign file.
    const std::int64_t userVersion = versionQuery.step() ? versionQuery.number(0) : -1;
    // A newer file holds what this program does not know; it is never written.
    if (std::uint32_t(applicationId.number(0)) != decl_.applicationId ||
        userVersion < decl_.userVersion || userVersion > decl_.currentVersion()) {
        setError(ErrorCode::InvalidRecordDeclaration);
        return false;
    }
    // Only what the program puts there at that version: its tables, indexes and
    // triggers, no view or other object.
    QStringList schema;
    Query entries(db_, QString::fromLatin1(schemaSelect));
    while (entries.step())
        schema << schemaEntry(entries);
    // A schema that cannot be read is damage, not another layout.
    if (!entries.finished()) {
        setSqliteError(entries.rc(), db_, name_);
        return false;
    }
    // The schema is the one for the file's own version, not the current one, so an older file
    // passes here and can be upgraded afterwards.
    const Schema& expected = expectedSchema(int(userVersion));
    bool matches = true;
    for (const QString& entry : schema)
        matches = matches && expected.entries.contains(entry);
    // The keys may be missing, to be rebuilt; the tables and the steps' indexes may not.
    for (const QString& entry : expected.entries)
        matches = matches && (expected.keys.contains(entry) || schema.contains(entry));
    if (!matches) {
        setError(ErrorCode::InvalidRecordDeclaration);
        return false;
    }
    version_ = int(userVersion);
    return true;
}

// Runs the steps in declared order and stops at the first failure. With after = 2, steps of
// version 3 and 4 run and those of 1 and 2 are skipped.
bool KeyedFile::runSteps(int after) {
    for (const SchemaStep& step : decl_.steps)
        if (step.version > after)
            for (const QString& statement : step.statements)
                if (!exec(statement.toUtf8().constData()))
                    return false;
    return true;
}

bool KeyedFile::upgrade() {
    const int from = version_;
    const QString stamp = QStringLiteral("PRAGMA user_version = %1").arg(decl_.currentVersion());
    // Called before the transaction begins, while the file still has its old layout. What it
    // returns is only kept as a note and does not stop the upgrade.
    if (decl_.beforeUpgrade)
        upgradeNote_ = decl_.beforeUpgrade(name_);
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    // The new version is stamped in the same transaction as the steps, so the file never carries
    // the new number with the old tables, or the reverse.
    if (!runSteps(from) || !exec(stamp.toUtf8().constData()) || !exec("COMMIT")) {
        const KeptError failure;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        failure.restore();
        return false;
    }
    version_ = decl_.currentVersion();
    upgradedFrom_ = from;
    return true;
}

// Works from its arguments alone, on a database of its own, so prepareLayoutCheck() can hand it to
// other work. Letting SQLite store the statements gives entries in the same form as those read
// from a real file.
KeyedFile::Schema KeyedFile::builtSchema(int version, const QStringList& tableAndKeys,
                                         const QStringList& steps) {
    Schema schema;
    schema.version = version;
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    const auto run = [db](const QStringList& statements) {
        for (const QString& statement : statements)
            sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr);
    };
    const auto read = [db](QStringList& out) {
        Query entries(db, QString::fromLatin1(schemaSelect));
        while (entries.step())
            out << schemaEntry(entries);
    };
    // The keys are read before the steps run, so an index made by a step does not count as a key
    // and may not be missing from a file.
    run(tableAndKeys);
    read(schema.keys);
    schema.keys = schema.keys.filter(QRegularExpression(QStringLiteral("^index\n")));
    run(steps);
    read(schema.entries);
    sqlite3_close_v2(db);
    return schema;
}

QStringList KeyedFile::stepStatements(int version) const {
    QStringList statements;
    for (const SchemaStep& step : decl_.steps)
        if (step.version <= version)
            statements << step.statements;
    return statements;
}

// The statements are copied into the task, so it never reads this object. The current version is
// prepared, as a file usually has it.
void KeyedFile::prepareLayoutCheck() {
    const int version = decl_.currentVersion();
    if (expectedSchema_.version != version && !schemaAhead_)
        schemaAhead_ = std::make_unique<WorkAhead<Schema>>(
            [version, tableAndKeys = tableAndKeyStatements(), steps = stepStatements(version)] {
                return builtSchema(version, tableAndKeys, steps);
            });
}

const KeyedFile::Schema& KeyedFile::expectedSchema(int version) {
    // The prepared schema is taken once. If the file has another version, say 3 where 4 was
    // prepared, the schema is built anew for 3 and replaces it.
    if (schemaAhead_)
        expectedSchema_ = std::exchange(schemaAhead_, nullptr)->take();
    if (expectedSchema_.version != version)
        expectedSchema_ = builtSchema(version, tableAndKeyStatements(), stepStatements(version));
    return expectedSchema_;
}

// An empty list means a sound file only when the error state is clear; it is also returned when
// the file is not open. Problems found by a check that ran to its end leave the error state clear.
QStringList KeyedFile::integrityProblems() {
    if (!openOrTold(isOpen()))
        return {};
    QStringList problems;
    Query check(db_, QStringLiteral("PRAGMA integrity_check"));
    while (check.step()) {
        const QString line = check.text(0);
        if (line != QLatin1String("ok"))
            problems << line;
    }
    if (!check.finished()) {
        setSqliteError(check.rc(), db_, name_);
        problems << QString::fromUtf8(sqlite3_errstr(check.rc()));
    } else {
        clearError();
    }
    return problems;
}
