/*
 * Carries a keyed file on SQLite from creation through opening, transactions and closing. db_
 * being set means the file is open, while building_ being set means a new file is under
 * construction under a temporary name, and storagePath() then directs open() there. The usual
 * order for a replacement is createReplacement(), open(), the writes, then replaceWithNew(), with
 * the lock of the real name held throughout. Failures are left in a shared error state that
 * outcome() turns into a Result, so cleanup steps must not overwrite it.
 */
#include "keyedfileparts.h"

#include "errorstate.h"
#include "replacefile.h"
#include "sqliteconnection.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <sqlite3.h>

KeyedFile::KeyedFile(FileDeclaration declaration) : decl_(std::move(declaration)) {}

// The lock is let go after this body, when lock_ is destroyed, so an unfinished new file is
// removed while its name is still locked.
KeyedFile::~KeyedFile() {
    closeConnection();
    dropNewFile();
}

void KeyedFile::dropNewFile() {
    // A new file that never took its name goes: the file of the name stays as it was.
    if (building_.isEmpty())
        return;
    QFile::remove(building_);
    QFile::remove(building_ + QStringLiteral("-journal"));
    // From here storagePath() gives the real name again and replacing() is false.
    building_.clear();
}

// Leaves the error state untouched on success; callers clear it themselves. The message can be
// freed at once because the error is taken from the connection.
bool KeyedFile::exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        setSqliteError(rc, db_, name_);
        return false;
    }
    return true;
}

// Prepared statements belong to the connection, so they have to go before it is closed;
// sqlite3_close_v2() would otherwise keep it alive until the last one is finalized.
void KeyedFile::finalizeStatements() {
    insert_.reset();
    update_.reset();
    numberUpdates_.clear();
    keptStatements_.clear();
    delete_.reset();
    byPosition_.reset();
    scan_.reset();
    storedScan_.reset();
    storedWalk_ = false;
}

// AUTOINCREMENT keeps the position of a removed record from being given to a later one. A text
// field "name" becomes "name TEXT NOT NULL DEFAULT ''"; its declared width is not enforced by the
// table.
QString KeyedFile::tableStatement() const {
    QStringList columns{QStringLiteral("position INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const auto& f : decl_.fields)
        columns << (f.kind == FieldDeclaration::Number
                        ? f.name + QStringLiteral(" INTEGER NOT NULL DEFAULT 0")
                        : f.name + QStringLiteral(" TEXT NOT NULL DEFAULT ''"));
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(decl_.table, columns.join(QStringLiteral(", ")));
}

Result KeyedFile::create() {
    const Result made = createReplacement();
    if (!made)
        return made;
    return replaceWithNew();
}

Result KeyedFile::createReplacement() {
    if (isOpen() || !building_.isEmpty()) {
        setError(ErrorCode::FileAlreadyOpen);
        return outcome();
    }
    if (name_.trimmed().isEmpty()) {
        setError(ErrorCode::InvalidFilename);
        return outcome();
    }
    if (!folderExists(name_)) {
        setError(ErrorCode::PathNotFound);
        return outcome();
    }
    const QFileInfo target(name_);
    // A rename needs rights on the folder rather than on the file, so a read-only target has to be
    // refused explicitly.
    if (target.isDir() || (target.exists() && !target.isWritable())) {
        setError(ErrorCode::AccessDenied);
        return outcome();
    }
    // Held until the new file is in place or dropped: nobody opens the old one meanwhile.
    if (!takeLock())
        return outcome();
    building_ = reserveNameBeside(name_);
    if (building_.isEmpty()) {
        // Releasing the lock may change the error state, so the reason is kept across it.
        const KeptError failure;
        releaseLock();
        failure.restore();
        return outcome();
    }
    int rc = openConnection(building_, SQLITE_OPEN_READWRITE, &db_);
    // The synchronous setting cannot change inside a transaction, so it precedes BEGIN. That
    // transaction stays open for the keys and later steps, and is committed below.
    const QString schema = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2;"
                                          "PRAGMA synchronous = EXTRA; BEGIN; %3;")
                               .arg(decl_.applicationId)
                               .arg(decl_.currentVersion())
                               .arg(tableStatement());
    bool ok = rc == SQLITE_OK;
    if (!ok)
        setSqliteError(rc, db_, name_);
    ok = ok && exec(schema.toUtf8().constData()) && createKeys() && runSteps(0) && exec("COMMIT");
    const KeptError failure;
    closeConnection();
    if (!ok) {
        // close() drops the new file, releases the lock and clears the error, hence the restore
        // after it. On success, building_ and the lock stay for open() and replaceWithNew().
        close();
        failure.restore();
        return outcome();
    }
    clearError();
    return outcome();
}

Result KeyedFile::replaceWithNew() {
    if (!openOrTold(replacing()))
        return outcome();
    // Not close(), which would delete the new file. A transaction still open is rolled back here.
    closeConnection();
    const QString whole = std::exchange(building_, QString());
    // A journal left beside the new file means its last change did not end: not whole.
    const bool finished = !QFileInfo::exists(whole + QStringLiteral("-journal"));
    if (finished) {
        replaceFileWith(name_, whole);
    } else {
        QFile::remove(whole);
        setError(ErrorCode::InvalidDataFile);
    }
    const KeptError failure;
    QFile::remove(whole + QStringLiteral("-journal"));
    releaseLock();
    failure.restore();
    return outcome();
}

Result KeyedFile::open(int mode) {
    openFile(mode, false);
    return outcome();
}

Result KeyedFile::openCheckingPagesLater(int mode) {
    openFile(mode, true);
    return outcome();
}

void KeyedFile::openFile(int mode, bool checkLater) {
    if (isOpen()) {
        setError(ErrorCode::FileAlreadyOpen);
        return;
    }
    if (name_.trimmed().isEmpty()) {
        setError(ErrorCode::InvalidFilename);
        return;
    }
    if (!QFileInfo::exists(storagePath())) {
        setError(folderExists(name_) ? ErrorCode::FileNotFound : ErrorCode::PathNotFound);
        return;
    }
    if (QFileInfo(storagePath()).isDir()) {
        setError(ErrorCode::AccessDenied);
        return;
    }
    // A new file being built holds the lock of its name already.
    if (needsLock(mode) && !lock_ && !takeLock())
        return;
    // Only the low four bits tell the access: Standard is 0x22, which leaves 0x02, ReadWrite;
    // DenyWrite alone, 0x20, leaves 0x00, ReadOnly.
    const bool readOnly = (mode & 0x0f) == OpenMode::ReadOnly;
    // One thread uses a connection at a time: no locking of the connection per call.
    const int access = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = openConnection(storagePath(), access | SQLITE_OPEN_NOMUTEX, &db_);
    // The order of the chain matters: the layout check comes first, and an upgrade runs only after
    // the pages, keys and journal settings have passed. The first failure skips the rest.
    long failure = ErrorCode::None;
    upgradedFrom_ = 0;
    upgradeNote_.clear();
    if (rc != SQLITE_OK) {
        setSqliteError(rc, db_, name_);
        failure = errorCode();
    } else if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite quietly opens a file it may not write read-only; saves would fail later.
        failure = ErrorCode::AccessDenied;
        setError(failure);
    } else if (!checkLayout() || ((!checkLater || upgradeDue(readOnly)) && !pagesSound())) {
        // A damaged file is refused here rather than failing on some later record, and an
        // older one is upgraded only once its pages were found sound.
        failure = errorCode();
    } else if (!keysPresent()) {
        failure = ErrorCode::KeyFileMustBeRebuilt;
        setError(failure);
    } else if (!readOnly && !exec("PRAGMA synchronous = EXTRA; PRAGMA journal_mode = DELETE")) {
        failure = errorCode();
    } else if (upgradeDue(readOnly) && !upgrade()) {
        failure = errorCode();
    }
    if (failure != ErrorCode::None) {
        const KeptError kept;
        closeConnection();
        // While a new file is being built, a failed open keeps the lock, since the name must stay
        // reserved until that file is moved into place or dropped.
        if (building_.isEmpty())
            releaseLock();
        kept.restore();
        return;
    }
    if (readOnly)
        exec("PRAGMA synchronous = EXTRA");
    ++opening_;
    // An upgrade has already had the pages checked above, even when the check was to come later,
    // so nothing is pending after one.
    pagesUnchecked_ = checkLater && upgradedFrom_ == 0;
    position_ = 0;
    scanEnded_ = true;
    clearError();
}

void KeyedFile::closeConnection() {
    if (!db_)
        return;
    finalizeStatements();
    // Autocommit is off exactly while a transaction is open: closing without commit() discards its
    // changes.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    streaming_ = false;
    keysDropped_ = false;
}

// Ends with a cleared error state, so a caller reporting an earlier failure must keep it first.
void KeyedFile::close() {
    pageCheck_.reset();
    pagesUnchecked_ = false;
    closeConnection();
    dropNewFile();
    releaseLock();
    clearError();
}

Result KeyedFile::begin() {
    if (!openOrTold(isOpen()))
        return outcome();
    // IMMEDIATE takes the write lock now, so a competing writer is met here rather than at the
    // first change.
    if (exec("BEGIN IMMEDIATE"))
        clearError();
    return outcome();
}

Result KeyedFile::commit() {
    if (!openOrTold(isOpen()))
        return outcome();
    // The check's connection reads under a shared lock the commit would wait for.
    if (const Result checked = pagesChecked(); !checked)
        return checked;
    if (exec("COMMIT"))
        clearError();
    return outcome();
}

Result KeyedFile::rollback() {
    if (!openOrTold(isOpen()))
        return outcome();
    // SQLite ends a transaction by itself after some errors, and ROLLBACK would then fail; having
    // none open counts as success.
    if (sqlite3_get_autocommit(db_) || exec("ROLLBACK"))
        clearError();
    return outcome();
}

void KeyedFile::holdChangedPages(int kib) {
    if (!openOrTold(isOpen()))
        return;
    // 2,000 KiB is SQLite's own size.
    const QByteArray pragma = "PRAGMA cache_size = -" + QByteArray::number(kib > 0 ? kib : 2000);
    if (exec(pragma.constData()))
        clearError();
}

bool KeyedFile::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

// Joins a transaction that is already open instead of starting one; flush() then commits that
// whole transaction, including changes made before streaming began.
Result KeyedFile::stream() {
    if (!openOrTold(isOpen()))
        return outcome();
    const Result begun = inTransaction() ? Result() : begin();
    streaming_ = begun.ok();
    return begun;
}

Result KeyedFile::flush() {
    if (streaming_ && inTransaction()) {
        // Cleared before the commit, so streaming ends however the commit turns out. Without
        // streaming, flush() leaves a transaction from begin() open.
        streaming_ = false;
        return commit();
    }
    streaming_ = false;
    clearError();
    return outcome();
}
