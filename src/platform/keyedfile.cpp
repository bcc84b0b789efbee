#include "keyedfile.h"

#include "errorstate.h"
#include "replacefile.h"
#include "sqliteconnection.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTemporaryFile>
#include <sqlite3.h>

#include <cerrno>
#include <csignal>

namespace {
constexpr int scanChunk = 256;

QString lockPathFor(const QString& name) {
    const QFileInfo info(name);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

bool folderExists(const QString& name) {
    return QFileInfo(QFileInfo(name).absolutePath()).isDir();
}

QString keyExpression(const KeyDeclaration& key, const FileDeclaration& decl) {
    QStringList parts;
    for (const QString& c : key.components) {
        bool text = false;
        for (const auto& f : decl.fields)
            if (f.name == c)
                text = f.kind == FieldDeclaration::Text;
        parts << (text && key.noCase ? c + QStringLiteral(" COLLATE NOCASE") : c);
    }
    return parts.join(QStringLiteral(", "));
}

QString keyCondition(const KeyDeclaration& key, const FileDeclaration& decl) {
    if (!key.optional)
        return {};
    QStringList parts;
    for (const QString& c : key.components) {
        bool text = false;
        for (const auto& f : decl.fields)
            if (f.name == c)
                text = f.kind == FieldDeclaration::Text;
        parts << (text ? c + QStringLiteral(" <> ''") : c + QStringLiteral(" <> 0"));
    }
    return parts.join(QStringLiteral(" OR "));
}

const KeyDeclaration* findKey(const FileDeclaration& decl, const QString& name) {
    for (const auto& k : decl.keys)
        if (k.name == name && !k.components.isEmpty())
            return &k;
    return nullptr;
}

QString withoutTrailingBlanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Decodes into the string's own storage when it is the string's alone and has room, so a
// walk over many records allocates once per field rather than once per record.
void decodeUtf8Into(QString& out, const char* bytes, int size) {
    out.resize(size);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QChar* end = decoder.appendToBuffer(out.data(), QByteArrayView(bytes, size));
    out.resize(end - out.constData());
}

// One row of sqlite_master without its page number, as one text.
QString schemaEntry(sqlite3_stmt* st) {
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    return parts.join(QLatin1Char('\n'));
}

bool processRunning(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
} // namespace

bool errorIsInterruptedChange() {
    return errorCode() == ErrorCode::FileSystemError &&
           fileErrorCode() == QLatin1String("rollback");
}

void setSqliteError(int rc, sqlite3* db, const QString& fileName) {
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        clearError();
        return;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        setError(ErrorCode::FileLocked);
        return;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        setError(ErrorCode::InvalidDataFile);
        return;
    case SQLITE_READONLY:
        // A read-only connection cannot roll back what a crash or a full disk left unfinished.
        if (db && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK) {
            setFileSystemError(QStringLiteral("An interrupted change is still to be rolled back"),
                               QStringLiteral("rollback"));
            return;
        }
        setError(ErrorCode::AccessDenied);
        return;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        setError(ErrorCode::AccessDenied);
        return;
    case SQLITE_NOMEM:
        setError(ErrorCode::InsufficientMemory);
        return;
    case SQLITE_FULL:
        setDiskFullError();
        return;
    case SQLITE_CANTOPEN:
        if (!fileName.isEmpty() && !folderExists(fileName))
            setError(ErrorCode::PathNotFound);
        else if (!fileName.isEmpty() && !QFileInfo::exists(fileName))
            setError(ErrorCode::FileNotFound);
        else
            setError(ErrorCode::AccessDenied);
        return;
    default:
        if (db && isNoRoomErrno(sqlite3_system_errno(db))) {
            setDiskFullError();
            return;
        }
        setFileSystemError(db ? QString::fromUtf8(sqlite3_errmsg(db))
                              : QString::fromUtf8(sqlite3_errstr(rc)),
                           QString::number(rc));
    }
}

KeyedFile::KeyedFile(FileDeclaration declaration)
    : decl_(std::move(declaration)), insert_(nullptr, sqlite3_finalize),
      update_(nullptr, sqlite3_finalize), delete_(nullptr, sqlite3_finalize),
      byPosition_(nullptr, sqlite3_finalize), scan_(nullptr, sqlite3_finalize) {}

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
    building_.clear();
}

bool KeyedFile::needsLock(int mode) const {
    const int access = mode & 0x0f;
    const int deny = mode & 0xf0;
    return access != OpenMode::ReadOnly || deny == OpenMode::DenyAll || deny == OpenMode::DenyWrite;
}

bool KeyedFile::takeLock() {
    lock_ = std::make_unique<QLockFile>(lockPathFor(name_));
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    switch (lock_->error()) {
    case QLockFile::LockFailedError:
        setError(ErrorCode::FileLocked);
        break;
    case QLockFile::PermissionError:
        setError(ErrorCode::AccessDenied);
        break;
    default:
        // A full disk, say: the lock file could not be written, nobody holds it.
        setFileSystemError(QStringLiteral("The lock file beside it could not be written"),
                           QStringLiteral("lock"));
        break;
    }
    lock_.reset();
    return false;
}

void KeyedFile::releaseLock() {
    if (lock_)
        lock_->unlock();
    lock_.reset();
}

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

void KeyedFile::finalizeStatements() {
    insert_.reset();
    update_.reset();
    delete_.reset();
    byPosition_.reset();
    scan_.reset();
}

QString KeyedFile::selectList(const std::vector<int>& fields) const {
    QStringList cols{QStringLiteral("position")};
    if (fields.empty())
        for (const auto& f : decl_.fields)
            cols << f.name;
    for (int i : fields)
        cols << decl_.fields[i].name;
    return cols.join(QStringLiteral(", "));
}

namespace {
// Calls f(field, column) for each field a select list of these fields reads, in its order;
// no fields means all of them.
template <typename F>
void forEachSelected(std::size_t fieldCount, const std::vector<int>& fields, F f) {
    const std::size_t count = fields.empty() ? fieldCount : fields.size();
    for (std::size_t k = 0; k < count; ++k)
        f(fields.empty() ? k : std::size_t(fields[k]), int(k) + 1);
}
} // namespace

void KeyedFile::readRow(sqlite3_stmt* st, Row& row, const std::vector<int>& fields) const {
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
    forEachSelected(decl_.fields.size(), fields, [&](std::size_t i, int col) {
        if (decl_.fields[i].kind == FieldDeclaration::Number) {
            row[i] = std::int64_t(sqlite3_column_int64(st, col));
            return;
        }
        auto* s = std::get_if<QString>(&row[i]);
        if (!s)
            s = &row[i].emplace<QString>();
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        decodeUtf8Into(*s, text, sqlite3_column_bytes(st, col));
    });
}

void KeyedFile::bindRow(sqlite3_stmt* st, const Row& row, int first) const {
    for (std::size_t i = 0; i < decl_.fields.size(); ++i) {
        const int index = first + int(i);
        const FieldValue value = i < row.size() ? row[i] : FieldValue{};
        if (decl_.fields[i].kind == FieldDeclaration::Number) {
            const auto* n = std::get_if<std::int64_t>(&value);
            sqlite3_bind_int64(st, index, n ? *n : 0);
        } else {
            const auto* s = std::get_if<QString>(&value);
            const QByteArray utf8 = s ? withoutTrailingBlanks(*s).toUtf8() : QByteArray();
            sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
}

sqlite3_stmt* KeyedFile::prepare(Statement& slot, const QString& sql) {
    if (!slot) {
        sqlite3_stmt* st = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()),
                                          SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) {
            setSqliteError(rc, db_, name_);
            return nullptr;
        }
        slot.reset(st);
    }
    sqlite3_reset(slot.get());
    sqlite3_clear_bindings(slot.get());
    return slot.get();
}

bool KeyedFile::createKeys() {
    for (const auto& key : decl_.keys) {
        if (key.components.isEmpty())
            continue;
        QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                          .arg(key.name, decl_.table, keyExpression(key, decl_));
        const QString where = keyCondition(key, decl_);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        if (!exec(sql.toUtf8().constData()))
            return false;
    }
    return true;
}

void KeyedFile::dropKeys() {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    insert_.reset();
    for (const auto& key : decl_.keys)
        if (!key.components.isEmpty() &&
            !exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(key.name).toUtf8().constData()))
            return;
    clearError();
}

bool KeyedFile::keysPresent() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'index'", -1, &st,
                       nullptr);
    QStringList present;
    while (st && sqlite3_step(st) == SQLITE_ROW)
        present << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const auto& key : decl_.keys)
        if (!key.components.isEmpty() && !present.contains(key.name))
            return false;
    return true;
}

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
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(st);
        setSqliteError(rc, db_, name_);
        return false;
    }
    const auto applicationId = std::uint32_t(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr);
    const int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    if (applicationId != decl_.applicationId || version != decl_.userVersion) {
        setError(ErrorCode::InvalidRecordDeclaration);
        return false;
    }
    // Only what the program puts there: its table and keys, no trigger, view or other table.
    QStringList schema;
    rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &st,
                            nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        schema << schemaEntry(st);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    // A schema that cannot be read is damage, not another layout.
    if (rc != SQLITE_DONE) {
        setSqliteError(rc, db_, name_);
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
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        expectedSchema_ << schemaEntry(st);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return expectedSchema_;
}

QString KeyedFile::tableStatement() const {
    QStringList columns{QStringLiteral("position INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const auto& f : decl_.fields)
        columns << (f.kind == FieldDeclaration::Number
                        ? f.name + QStringLiteral(" INTEGER NOT NULL DEFAULT 0")
                        : f.name + QStringLiteral(" TEXT NOT NULL DEFAULT ''"));
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(decl_.table, columns.join(QStringLiteral(", ")));
}

void KeyedFile::create() {
    createReplacement();
    if (errorCode() == ErrorCode::None)
        replaceWithNew();
}

void KeyedFile::createReplacement() {
    if (isOpen() || !building_.isEmpty()) {
        setError(ErrorCode::FileAlreadyOpen);
        return;
    }
    if (name_.trimmed().isEmpty()) {
        setError(ErrorCode::InvalidFilename);
        return;
    }
    if (!folderExists(name_)) {
        setError(ErrorCode::PathNotFound);
        return;
    }
    const QFileInfo target(name_);
    if (target.isDir() || (target.exists() && !target.isWritable())) {
        setError(ErrorCode::AccessDenied);
        return;
    }
    // Held until the new file is in place or dropped: nobody opens the old one meanwhile.
    if (!takeLock())
        return;
    building_ = reserveNameBeside(name_);
    if (building_.isEmpty()) {
        const KeptError failure;
        releaseLock();
        failure.restore();
        return;
    }
    int rc = openConnection(building_, SQLITE_OPEN_READWRITE, &db_);
    const QString schema = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2;"
                                          "PRAGMA synchronous = EXTRA; BEGIN; %3;")
                               .arg(decl_.applicationId)
                               .arg(decl_.userVersion)
                               .arg(tableStatement());
    bool ok = rc == SQLITE_OK;
    if (!ok)
        setSqliteError(rc, db_, name_);
    ok = ok && exec(schema.toUtf8().constData()) && createKeys() && exec("COMMIT");
    const KeptError failure;
    closeConnection();
    if (!ok) {
        close();
        failure.restore();
        return;
    }
    clearError();
}

void KeyedFile::replaceWithNew() {
    if (building_.isEmpty()) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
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
}

void KeyedFile::open(int mode) {
    openFile(mode, false);
}

void KeyedFile::openCheckingPagesLater(int mode) {
    openFile(mode, true);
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
    const bool readOnly = (mode & 0x0f) == OpenMode::ReadOnly;
    // One thread uses a connection at a time: no locking of the connection per call.
    const int access = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = openConnection(storagePath(), access | SQLITE_OPEN_NOMUTEX, &db_);
    long failure = ErrorCode::None;
    if (rc != SQLITE_OK) {
        setSqliteError(rc, db_, name_);
        failure = errorCode();
    } else if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite quietly opens a file it may not write read-only; saves would fail later.
        failure = ErrorCode::AccessDenied;
        setError(failure);
    } else if (!checkLayout() || (!checkLater && !pagesSound())) {
        // A damaged file is refused here rather than failing on some later record.
        failure = errorCode();
    } else if (!keysPresent()) {
        failure = ErrorCode::KeyFileMustBeRebuilt;
        setError(failure);
    } else if (!readOnly && !exec("PRAGMA synchronous = EXTRA; PRAGMA journal_mode = DELETE")) {
        failure = errorCode();
    }
    if (failure != ErrorCode::None) {
        const KeptError kept;
        closeConnection();
        if (building_.isEmpty())
            releaseLock();
        kept.restore();
        return;
    }
    if (readOnly)
        exec("PRAGMA synchronous = EXTRA");
    pagesUnchecked_ = checkLater;
    position_ = 0;
    scanEnded_ = true;
    clearError();
}

void KeyedFile::closeConnection() {
    if (!db_)
        return;
    finalizeStatements();
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    streaming_ = false;
}

void KeyedFile::close() {
    pageCheck_.reset();
    pagesUnchecked_ = false;
    closeConnection();
    dropNewFile();
    releaseLock();
    clearError();
}

void KeyedFile::copyTo(const QString& target) {
    if (isOpen()) {
        setError(ErrorCode::FileAlreadyOpen);
        return;
    }
    if (!QFileInfo::exists(name_)) {
        setError(ErrorCode::FileNotFound);
        return;
    }
    if (!folderExists(target)) {
        setError(ErrorCode::PathNotFound);
        return;
    }
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(name_).absoluteFilePath()) {
        setError(ErrorCode::SharingViolation);
        return;
    }
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir() || (targetInfo.exists() && !targetInfo.isWritable())) {
        setError(ErrorCode::AccessDenied);
        return;
    }
    // Hold both files: nobody may write the source, nor the target we replace.
    if (!takeLock())
        return;
    QLockFile targetLock(lockPathFor(target));
    targetLock.setStaleLockTime(0);
    if (!targetLock.tryLock(0)) {
        releaseLock();
        setError(ErrorCode::FileLocked);
        return;
    }
    const QString copy = reserveNameBeside(target);
    if (copy.isEmpty()) {
        const KeptError failure;
        releaseLock();
        failure.restore();
        return;
    }
    sqlite3* source = nullptr;
    sqlite3* dest = nullptr;
    int rc = openConnection(name_, SQLITE_OPEN_READONLY, &source);
    if (rc == SQLITE_OK)
        rc = openConnection(copy, SQLITE_OPEN_READWRITE, &dest);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? sqlite3_errcode(dest) : rc;
        }
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        setSqliteError(rc, dest ? dest : source, name_);
    else
        clearError();
    const KeptError failure;
    sqlite3_close_v2(source);
    sqlite3_close_v2(dest);
    if (failure.code == ErrorCode::None) {
        replaceFileWith(target, copy);
    } else {
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-journal"));
        failure.restore();
    }
    const KeptError outcome;
    releaseLock();
    outcome.restore();
}

void KeyedFile::set() {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    scanFrom_ = 0;
    scanBuffer_.clear();
    scanPositions_.clear();
    scanIndex_ = 0;
    scanEnded_ = false;
    clearError();
}

void KeyedFile::setScanFields(std::vector<int> fields) {
    if (fields == scanFields_)
        return;
    scanFields_ = std::move(fields);
    scan_.reset();
    scanBuffer_.clear();
    scanPositions_.clear();
    scanIndex_ = 0;
}

void KeyedFile::next(Row& row) {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    if (scanIndex_ >= scanBuffer_.size()) {
        if (scanEnded_) {
            setError(ErrorCode::RecordNotAvailable);
            return;
        }
        // Read ahead in chunks, so the caller may delete the record it was given. The rows
        // of the chunk before are filled again, keeping their storage.
        std::size_t filled = 0;
        scanPositions_.clear();
        scanIndex_ = 0;
        sqlite3_stmt* st = prepare(scan_, QStringLiteral("SELECT %1 FROM %2 WHERE position > ?1 "
                                                         "ORDER BY position LIMIT %3")
                                              .arg(selectList(scanFields_), decl_.table)
                                              .arg(scanChunk));
        if (!st)
            return;
        sqlite3_bind_int64(st, 1, scanFrom_);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            scanPositions_.push_back(sqlite3_column_int64(st, 0));
            if (filled == scanBuffer_.size())
                scanBuffer_.emplace_back();
            readRow(st, scanBuffer_[filled++], scanFields_);
        }
        scanBuffer_.resize(filled);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            setSqliteError(rc, db_, name_);
            return;
        }
        if (scanBuffer_.size() < std::size_t(scanChunk))
            scanEnded_ = true;
        if (scanBuffer_.empty()) {
            setError(ErrorCode::RecordNotAvailable);
            return;
        }
        scanFrom_ = scanPositions_.back();
    }
    std::swap(row, scanBuffer_[scanIndex_]);
    position_ = scanPositions_[scanIndex_];
    ++scanIndex_;
    clearError();
}

void KeyedFile::get(std::int64_t position, Row& row) {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    sqlite3_stmt* st = prepare(
        byPosition_,
        QStringLiteral("SELECT %1 FROM %2 WHERE position = ?1").arg(selectList(), decl_.table));
    if (!st)
        return;
    sqlite3_bind_int64(st, 1, position);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        readRow(st, row);
        position_ = position;
        clearError();
    } else {
        // No record is current after a failed read: a rewrite must not hit the last one.
        position_ = 0;
        if (rc == SQLITE_DONE)
            setError(ErrorCode::RecordNotFound);
        else
            setSqliteError(rc, db_, name_);
    }
    sqlite3_reset(st);
}

bool KeyedFile::insert(const Row& row) {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return false;
    }
    QStringList names, marks;
    for (std::size_t i = 0; i < decl_.fields.size(); ++i) {
        names << decl_.fields[i].name;
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    sqlite3_stmt* st = prepare(insert_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(decl_.table, names.join(QStringLiteral(", ")),
                                                 marks.join(QStringLiteral(", "))));
    if (!st)
        return false;
    bindRow(st, row, 1);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        setSqliteError(rc, db_, name_);
        return false;
    }
    position_ = sqlite3_last_insert_rowid(db_);
    clearError();
    return true;
}

void KeyedFile::add(const Row& row) {
    insert(row);
}

void KeyedFile::append(const Row& row) {
    if (db_ && keysPresent())
        dropKeys();
    insert(row);
}

void KeyedFile::buildKeys() {
    const bool wasOpen = isOpen();
    if (!wasOpen) {
        if (!QFileInfo::exists(name_)) {
            setError(ErrorCode::FileNotFound);
            return;
        }
        if (!takeLock())
            return;
        const int rc = openConnection(name_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &db_);
        if (rc != SQLITE_OK)
            setSqliteError(rc, db_, name_);
        if (rc != SQLITE_OK || !checkLayout()) {
            const KeptError failure;
            close();
            failure.restore();
            return;
        }
    }
    insert_.reset();
    const bool ok =
        exec("PRAGMA synchronous = EXTRA; BEGIN IMMEDIATE") && createKeys() && exec("COMMIT");
    if (ok)
        clearError();
    const KeptError outcome;
    if (!ok && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!wasOpen)
        close();
    outcome.restore();
}

void KeyedFile::put(const Row& row) {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    QStringList sets;
    for (std::size_t i = 0; i < decl_.fields.size(); ++i)
        sets << QStringLiteral("%1 = ?%2").arg(decl_.fields[i].name).arg(i + 2);
    sqlite3_stmt* st = prepare(update_, QStringLiteral("UPDATE %1 SET %2 WHERE position = ?1")
                                            .arg(decl_.table, sets.join(QStringLiteral(", "))));
    if (!st)
        return;
    sqlite3_bind_int64(st, 1, position_);
    bindRow(st, row, 2);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        setSqliteError(rc, db_, name_);
    else if (sqlite3_changes(db_) == 0)
        setError(ErrorCode::RecordNotFound);
    else
        clearError();
}

void KeyedFile::remove() {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    sqlite3_stmt* st =
        prepare(delete_, QStringLiteral("DELETE FROM %1 WHERE position = ?1").arg(decl_.table));
    if (!st)
        return;
    sqlite3_bind_int64(st, 1, position_);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        setSqliteError(rc, db_, name_);
    else if (sqlite3_changes(db_) == 0)
        setError(ErrorCode::RecordNotFound);
    else
        clearError();
}

std::pair<std::int64_t, std::int64_t> KeyedFile::twoNumbers(const char* select) {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return {0, 0};
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QString::fromLatin1(select).arg(decl_.table).toUtf8();
    int rc = sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr);
    std::pair<std::int64_t, std::int64_t> numbers{0, 0};
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        numbers = {sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)};
        clearError();
    } else {
        setSqliteError(rc, db_, name_);
    }
    sqlite3_finalize(st);
    return numbers;
}

std::int64_t KeyedFile::records() {
    return twoNumbers("SELECT count(*), 0 FROM %1").first;
}

std::pair<std::int64_t, std::int64_t> KeyedFile::positionRange() {
    // Each end on its own, so that each is one look-up in the table rather than a walk.
    return twoNumbers("SELECT (SELECT min(position) FROM %1), (SELECT max(position) FROM %1)");
}

int KeyedFile::scanRange(std::int64_t after, std::int64_t upTo, const std::vector<int>& fields,
                         const std::function<void(sqlite3_stmt*)>& each) const {
    sqlite3* db = nullptr;
    int rc = openConnection(storagePath(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &db);
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK) {
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE position > ?1 AND "
                                              "position <= ?2 ORDER BY position")
                                   .arg(selectList(fields), decl_.table)
                                   .toUtf8();
        rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(st, 1, after);
        sqlite3_bind_int64(st, 2, upTo);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            each(st);
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return rc;
}

int KeyedFile::readRange(std::int64_t after, std::int64_t upTo, const RangeVisitor& visit) const {
    Row row;
    return scanRange(after, upTo, {}, [&](sqlite3_stmt* st) {
        readRow(st, row);
        visit(sqlite3_column_int64(st, 0), row);
    });
}

int KeyedFile::readStoredRange(std::int64_t after, std::int64_t upTo, const StoredVisitor& visit,
                               const std::vector<int>& fields) const {
    std::vector<StoredField> stored(decl_.fields.size());
    return scanRange(after, upTo, fields, [&](sqlite3_stmt* st) {
        forEachSelected(stored.size(), fields, [&](std::size_t i, int col) {
            if (decl_.fields[i].kind == FieldDeclaration::Number) {
                stored[i].number = sqlite3_column_int64(st, col);
                return;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(st, col));
            stored[i].text = std::string_view(text ? text : "", sqlite3_column_bytes(st, col));
        });
        visit(sqlite3_column_int64(st, 0), stored);
    });
}

QStringList KeyedFile::integrityProblems() {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return {};
    }
    QStringList problems;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString line =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (line != QLatin1String("ok"))
            problems << line;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        setSqliteError(rc, db_, name_);
        problems << QString::fromUtf8(sqlite3_errstr(rc));
    } else {
        clearError();
    }
    return problems;
}

void KeyedFile::begin() {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    if (exec("BEGIN IMMEDIATE"))
        clearError();
}

void KeyedFile::commit() {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    // The check's connection reads under a shared lock the commit would wait for.
    if (!pagesChecked())
        return;
    if (exec("COMMIT"))
        clearError();
}

void KeyedFile::rollback() {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    if (sqlite3_get_autocommit(db_) || exec("ROLLBACK"))
        clearError();
}

bool KeyedFile::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

void KeyedFile::stream() {
    if (!db_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    if (!inTransaction())
        begin();
    streaming_ = errorCode() == ErrorCode::None;
}

void KeyedFile::flush() {
    if (streaming_ && inTransaction()) {
        streaming_ = false;
        commit();
        return;
    }
    streaming_ = false;
    clearError();
}

QString KeyedFile::send(const QString& command) {
    const QString c = command.trimmed().toUpper();
    clearError();
    if (c.startsWith(QStringLiteral("RECOVER"))) {
        QLockFile probe(lockPathFor(name_));
        qint64 pid = 0;
        QString host, app;
        if (probe.getLockInfo(&pid, &host, &app) &&
            (host.isEmpty() || host == QSysInfo::machineHostName()) && !processRunning(pid))
            QFile::remove(lockPathFor(name_));
        return {};
    }
    if (c.startsWith(QStringLiteral("QUICKSCAN")))
        return {};
    return {};
}

KeyView::KeyView(KeyedFile& file, const QString& keyName, Filter filter)
    : file_(file), keyName_(keyName), filter_(std::move(filter)) {}

KeyView::~KeyView() {
    close();
}

void KeyView::open() {
    close();
    if (!file_.isOpen()) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    const FileDeclaration& decl = file_.declaration();
    const KeyDeclaration* key = findKey(decl, keyName_);
    if (!key) {
        setError(ErrorCode::InvalidKeyFile);
        return;
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(file_.selectList(), decl.table);
    const QString where = keyCondition(*key, decl);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + keyExpression(*key, decl) + QStringLiteral(", position");
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(file_.handle(), utf8.constData(), -1, &statement_, nullptr);
    if (rc != SQLITE_OK) {
        setSqliteError(rc, file_.handle(), file_.name());
        close();
        return;
    }
    clearError();
}

void KeyView::next(Row& row) {
    if (!statement_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    for (;;) {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_DONE) {
            setError(ErrorCode::RecordNotAvailable);
            return;
        }
        if (rc != SQLITE_ROW) {
            setSqliteError(rc, file_.handle(), file_.name());
            return;
        }
        file_.readRow(statement_, row);
        if (!filter_ || filter_(row)) {
            position_ = sqlite3_column_int64(statement_, 0);
            clearError();
            return;
        }
    }
}

void KeyView::close() {
    if (statement_)
        sqlite3_finalize(statement_);
    statement_ = nullptr;
}
