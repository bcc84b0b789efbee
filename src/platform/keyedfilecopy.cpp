#include "keyedfileparts.h"

#include "errorstate.h"
#include "keyedfilebackup.h"
#include "replacefile.h"

#include <QFileInfo>

Result KeyedFile::copyTo(const QString& target) {
    if (isOpen()) {
        setError(ErrorCode::FileAlreadyOpen);
        return outcome();
    }
    if (!QFileInfo::exists(name_)) {
        setError(ErrorCode::FileNotFound);
        return outcome();
    }
    if (!folderExists(target)) {
        setError(ErrorCode::PathNotFound);
        return outcome();
    }
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir() || (targetInfo.exists() && !targetInfo.isWritable())) {
        setError(ErrorCode::AccessDenied);
        return outcome();
    }
    // Hold both files: nobody may write the source, nor the target we replace, which is
    // never the source under another name.
    ReplacementLock targetLock;
    if (!targetLock.take(target, {name_}) || !takeLock())
        return outcome();
    backUpKeyedFile(name_, target);
    const Result copied = outcome();
    releaseLock();
    return copied;
}
