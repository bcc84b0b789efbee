#include "keyedfileparts.h"

#include "errorstate.h"
#include "replacefile.h"
#include "sqliteconnection.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <sqlite3.h>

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
