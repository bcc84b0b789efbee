/*
 * Turns SQLite result codes into the program's own results and error state. sqliteResult() chooses
 * the failure, asking the connection or the file system where the code alone does not tell enough,
 * and setSqliteError() stores it as the current error.
 */
#include "keyedfileparts.h"

#include "errorstate.h"

#include <QFileInfo>
#include <sqlite3.h>

// Asks about the folder that holds the file, not the file itself: for /data/items.dat it looks at
// /data.
bool folderExists(const QString& name) {
    return QFileInfo(QFileInfo(name).absolutePath()).isDir();
}

bool openOrTold(bool open) {
    if (!open)
        setError(ErrorCode::FileNotOpen);
    return open;
}

Result sqliteResult(int rc, sqlite3* db, const QString& fileName) {
    // Extended codes carry the primary one in their low byte: SQLITE_READONLY_ROLLBACK is 776, and
    // 776 & 0xff is 8, SQLITE_READONLY. The finer code is read from db, so call this before
    // anything else runs on that connection.
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return {};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Result::failure(ErrorCode::FileLocked, fileName);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Result::failure(ErrorCode::InvalidDataFile, fileName);
    case SQLITE_READONLY:
        // A read-only connection cannot roll back what a crash or a full disk left unfinished.
        if (db && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK)
            return Result::fileSystemError(
                QStringLiteral("An interrupted change is still to be rolled back"),
                QStringLiteral("rollback"), fileName);
        return Result::failure(ErrorCode::AccessDenied, fileName);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Result::failure(ErrorCode::AccessDenied, fileName);
    case SQLITE_NOMEM:
        return Result::failure(ErrorCode::InsufficientMemory, fileName);
    case SQLITE_FULL:
        return Result::diskFull(fileName);
    // SQLite gives this one code for several causes, so the folder is looked for first, then the
    // file; if both exist, access was refused.
    case SQLITE_CANTOPEN:
        if (!fileName.isEmpty() && !folderExists(fileName))
            return Result::failure(ErrorCode::PathNotFound, fileName);
        if (!fileName.isEmpty() && !QFileInfo::exists(fileName))
            return Result::failure(ErrorCode::FileNotFound, fileName);
        return Result::failure(ErrorCode::AccessDenied, fileName);
    default:
        // A full disk can also surface as a general I/O error, which only the system's errno
        // reveals.
        if (db && isNoRoomErrno(sqlite3_system_errno(db)))
            return Result::diskFull(fileName);
        return Result::fileSystemError(db ? QString::fromUtf8(sqlite3_errmsg(db))
                                          : QString::fromUtf8(sqlite3_errstr(rc)),
                                       QString::number(rc), fileName);
    }
}

void setSqliteError(int rc, sqlite3* db, const QString& fileName) {
    const Result failure = sqliteResult(rc, db, fileName);
    KeptError(failure.code(), failure.reason(), failure.reasonCode()).restore();
}
