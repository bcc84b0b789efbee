/*
 * Guards a keyed file against other programs with a hidden lock file beside it. takeLock() never
 * waits and leaves lock_ null on failure, so a non-null lock_ means the lock is held until
 * releaseLock().
 */
#include "keyedfileparts.h"

#include "errorstate.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace {
bool processRunning(qint64 pid) {
    // Signal 0 is not delivered and only tests whether the process exists; EPERM means it does but
    // belongs to another user. Zero and negative numbers would address process groups.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
} // namespace

QString lockPathFor(const QString& name) {
    // For /data/items.dat this gives /data/.items.dat.lock.
    const QFileInfo info(name);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

bool KeyedFile::needsLock(int mode) const {
    const int access = mode & 0x0f;
    const int deny = mode & 0xf0;
    // Only reading that denies others nothing, or just reading, goes without a lock.
    return access != OpenMode::ReadOnly || deny == OpenMode::DenyAll || deny == OpenMode::DenyWrite;
}

bool KeyedFile::takeLock() {
    lock_ = std::make_unique<QLockFile>(lockPathFor(name_));
    // With 0, age alone never makes a lock stale, however long the file stays open.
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

void KeyedFile::removeStaleLock() {
    clearError();
    QLockFile probe(lockPathFor(name_));
    qint64 pid = 0;
    QString host, app;
    // A process number means something only on its own machine, so a lock from another host is
    // left alone.
    if (probe.getLockInfo(&pid, &host, &app) &&
        (host.isEmpty() || host == QSysInfo::machineHostName()) && !processRunning(pid))
        QFile::remove(lockPathFor(name_));
}
