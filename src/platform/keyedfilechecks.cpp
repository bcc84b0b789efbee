#include "keyedfileparts.h"

#include "errorstate.h"

#include <sqlite3.h>

namespace {
constexpr const char* schemaSelect = "SELECT type, name, tbl_name, sql FROM sqlite_master";

// One row of sqlite_master without its page number, as one text.
QString schemaEntry(const Query& query) {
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

bool KeyedFile::applyVerdict(const PageCheckVerdict& verdict) {
    const int rc = verdict.rc & 0xff;
    if (rc != SQLITE_ROW && rc != SQLITE_CORRUPT && rc != SQLITE_NOTADB)
        setSqliteError(verdict.rc, db_, name_);
    else if (!verdict.sound)
        setError(ErrorCode::InvalidDataFile);
    return verdict.sound;
}

bool KeyedFile::pagesChecked() {
    if (!pagesUnchecked_)
        return true;
    pagesUnchecked_ = false;
    bool sound = true;
    if (pageCheck_) {
        sound = applyVerdict(pageCheck_->verdict());
        pageCheck_.reset();
    } else {
        sound = pagesSound();
    }
    if (sound)
        return true;
    const long failure = errorCode();
    close();
    setError(failure);
    return false;
}

void KeyedFile::checkPagesInBackground() {
    if (pagesUnchecked_ && !pageCheck_)
        pageCheck_ = std::make_unique<BackgroundPageCheck>(storagePath());
}

bool KeyedFile::pageCheckDone() const {
    return !pagesUnchecked_ || (pageCheck_ && pageCheck_->done());
}

bool KeyedFile::checkLayout() {
    Query applicationId(db_, QStringLiteral("PRAGMA application_id"));
    if (!applicationId.step()) {
        setSqliteError(applicationId.rc(), db_, name_);
        return false;
    }
    Query version(db_, QStringLiteral("PRAGMA user_version"));
    const std::int64_t userVersion = version.step() ? version.number(0) : -1;
    if (std::uint32_t(applicationId.number(0)) != decl_.applicationId ||
        userVersion != decl_.userVersion) {
        setError(ErrorCode::InvalidRecordDeclaration);
        return false;
    }
    // Only what the program puts there: its table and keys, no trigger, view or other table.
    QStringList schema;
    Query entries(db_, QString::fromLatin1(schemaSelect));
    while (entries.step())
        schema << schemaEntry(entries);
    // A schema that cannot be read is damage, not another layout.
    if (!entries.finished()) {
        setSqliteError(entries.rc(), db_, name_);
        return false;
    }
    const QStringList& expected = expectedSchema();
    bool matches = true;
    for (const QString& entry : schema)
        matches = matches && expected.contains(entry);
    // The keys may be missing, to be rebuilt; the tables may not.
    for (const QString& entry : expected)
        matches = matches && (entry.startsWith(QLatin1String("index")) || schema.contains(entry));
    if (!matches) {
        setError(ErrorCode::InvalidRecordDeclaration);
        return false;
    }
    return true;
}

const QStringList& KeyedFile::expectedSchema() {
    if (!expectedSchema_.isEmpty())
        return expectedSchema_;
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    std::swap(db, db_);
    exec(tableStatement().toUtf8().constData());
    createKeys();
    std::swap(db, db_);
    {
        Query entries(db, QString::fromLatin1(schemaSelect));
        while (entries.step())
            expectedSchema_ << schemaEntry(entries);
    }
    sqlite3_close_v2(db);
    return expectedSchema_;
}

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
