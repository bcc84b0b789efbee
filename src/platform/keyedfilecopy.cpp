#include "keyedfileparts.h"

#include "errorstate.h"
#include "keyedfilebackup.h"
#include "replacefile.h"

#include <QFileInfo>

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
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir() || (targetInfo.exists() && !targetInfo.isWritable())) {
        setError(ErrorCode::AccessDenied);
        return;
    }
    // Hold both files: nobody may write the source, nor the target we replace, which is
    // never the source under another name.
    ReplacementLock targetLock;
    if (!targetLock.take(target, {name_}) || !takeLock())
        return;
    backUpKeyedFile(name_, target);
    const KeptError outcome;
    releaseLock();
    outcome.restore();
}
