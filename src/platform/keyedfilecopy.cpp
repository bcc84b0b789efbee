/*
 * Copies the closed file to another name while holding the locks of both. The refusals come first
 * and take no lock; the copying itself is left to backUpKeyedFile(), whose outcome reaches the
 * caller through the error state.
 */
#include "keyedfileparts.h"

#include "errorstate.h"
#include "keyedfilebackup.h"

#include <QFileInfo>
#include <QLockFile>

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
    // A rename needs write permission on the folder only, so a read-only target would be replaced
    // without this test.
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
    backUpKeyedFile(name_, target);
    const KeptError outcome;
    releaseLock();
    outcome.restore();
}
