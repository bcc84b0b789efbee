/*
 * Turns SQLite result codes into the program's error state, with small tests shared by the keyed
 * file code. sqliteErrorState() only builds the state, which suits callers that must not touch the
 * current one; setSqliteError() builds it and puts it in force.
 */
#include "keyedfileparts.h"

#include "errorstate.h"

#include <QFileInfo>
#include <sqlite3.h>

bool folderExists(const QString& name) {
    return QFileInfo(QFileInfo(name).absolutePath()).isDir();
}

// Sets an error only when closed; an open file leaves the state untouched.
bool openOrTold(bool open) {
    if (!open)
        setError(ErrorCode::FileNotOpen);
    return open;
}

bool errorIsInterruptedChange() {
    // The code alone is not enough: other engine failures share it, with a number as their file
    // error code.
    return errorCode() == ErrorCode::FileSystemError &&
           fileErrorCode() == QLatin1String("rollback");
}

KeptError sqliteErrorState(int rc, sqlite3* db, const QString& fileName) {
    // Extended codes keep the primary one in the low byte: 776 (SQLITE_READONLY_ROLLBACK) gives 8,
    // SQLITE_READONLY.
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return KeptError(ErrorCode::None);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return KeptError(ErrorCode::FileLocked);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return KeptError(ErrorCode::InvalidDataFile);
    case SQLITE_READONLY:
        // A read-only connection cannot roll back what a crash or a full disk left unfinished.
        if (db && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK)
            return KeptError(ErrorCode::FileSystemError,
                             QStringLiteral("An interrupted change is still to be rolled back"),
                             QStringLiteral("rollback"));
        return KeptError(ErrorCode::AccessDenied);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return KeptError(ErrorCode::AccessDenied);
    case SQLITE_NOMEM:
        return KeptError(ErrorCode::InsufficientMemory);
    case SQLITE_FULL:
        return KeptError::diskFull();
    case SQLITE_CANTOPEN:
        // The folder is tested first, since a missing folder makes the file missing too.
        if (!fileName.isEmpty() && !folderExists(fileName))
            return KeptError(ErrorCode::PathNotFound);
        if (!fileName.isEmpty() && !QFileInfo::exists(fileName))
            return KeptError(ErrorCode::FileNotFound);
        return KeptError(ErrorCode::AccessDenied);
    default:
        if (db && isNoRoomErrno(sqlite3_system_errno(db)))
            return KeptError::diskFull();
        return KeptError(ErrorCode::FileSystemError,
                         db ? QString::fromUtf8(sqlite3_errmsg(db))
                            : QString::fromUtf8(sqlite3_errstr(rc)),
                         QString::number(rc));
    }
}

void setSqliteError(int rc, sqlite3* db, const QString& fileName) {
    sqliteErrorState(rc, db, fileName).restore();
}
