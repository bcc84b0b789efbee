/*
 * Replaces a file by writing the new content under a temporary name in the same folder and
 * renaming it over the old one, so that readers find either the old file or the whole new one.
 * replaceFileWithBytes() shows the order: take the ReplacementLock, reserve a name, write, then
 * sync and rename in replaceFileWith(). Failures are left in the shared error state, from which
 * replacementRefusal() makes its text.
 */
#include "replacefile.h"

#include "errorstate.h"
#include "keyedfileparts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool synced(const QString& path) {
    // Opening for reading is enough for fsync and works for a folder as well as a file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

// Takes over the file whole: it either becomes target or is removed. The content is synced before
// the rename, or a crash could leave the new name on a file with missing data.
bool replaceFileWith(const QString& target, const QString& whole) {
    if (!synced(whole)) {
        setErrnoError(errno);
        QFile::remove(whole);
        return false;
    }
    // SQLite would take a journal of that name for the new file's own and roll old pages back into
    // it.
    QFile::remove(target + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(whole).constData(), QFile::encodeName(target).constData()) !=
        0) {
        setErrnoError(errno);
        QFile::remove(whole);
        return false;
    }
    // The rename itself is on disk only once the folder is.
    if (!synced(QFileInfo(target).absolutePath())) {
        // The target is the new file by now, so nothing is left to remove; false says that the
        // rename may not last through a crash.
        setErrnoError(errno);
        return false;
    }
    clearError();
    return true;
}

bool replaceFileWithBytes(const QString& target, const QByteArray& bytes,
                          const QStringList& sources) {
    // Held until the function returns, and so across the rename.
    ReplacementLock lock;
    if (!lock.take(target, sources))
        return false;
    const QString whole = reserveNameBeside(target);
    if (whole.isEmpty())
        return false;
    QFile out(whole);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        setFileSystemError(out.errorString(), QString::number(int(out.error())));
        out.close();
        QFile::remove(whole);
        return false;
    }
    out.close();
    return replaceFileWith(target, whole);
}

QString reserveNameBeside(const QString& target) {
    const QFileInfo info(target);
    const QString prefix = QStringLiteral(".") + info.fileName() + QStringLiteral(".new-");
    QDir folder = info.absoluteDir();
    // Clears what earlier, interrupted replacements left. A name another writer has just reserved
    // would match too, so the caller should hold the target's ReplacementLock.
    for (const QString& left :
         folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(left);
    QTemporaryFile file(folder.absoluteFilePath(prefix + QStringLiteral("XXXXXX")));
    if (!file.open()) {
        if (file.error() == QFileDevice::ResourceError)
            setFileSystemError(file.errorString(), QString::number(int(file.error())));
        else
            setError(ErrorCode::AccessDenied);
        return {};
    }
    // The file must stay when this object goes, since its name is what the caller gets.
    file.setAutoRemove(false);
    // The new file gets the old one's permissions, or those of any file made here.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // The umask can be read only by setting it, so it is set to 0 and put back. A umask of 022
        // gives 0666 & ~022 = 0644.
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    ::fchmod(file.handle(), mode);
    clearError();
    return file.fileName();
}

// Device and inode decide, so links to one file count as the same. When either can't be looked up,
// the absolute paths are compared.
bool isSameFile(const QString& a, const QString& b) {
    struct stat first = {};
    struct stat second = {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

ReplacementLock::ReplacementLock() = default;

ReplacementLock::~ReplacementLock() = default;

bool ReplacementLock::take(const QString& target, const QStringList& sources) {
    lock_.reset();
    if (!folderExists(target)) {
        setError(ErrorCode::PathNotFound);
        return false;
    }
    auto lock = std::make_unique<QLockFile>(lockPathFor(target));
    // A time of 0 keeps a lock from counting as stale by age, however long its holder runs.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            setError(ErrorCode::FileLocked);
        else if (lock->error() == QLockFile::PermissionError)
            setError(ErrorCode::AccessDenied);
        else
            setFileSystemError(QStringLiteral("The lock file beside it could not be written"),
                               QStringLiteral("lock"));
        return false;
    }
    for (const QString& source : sources) {
        // Returning here destroys the local lock and so frees it; lock_ is set only when every
        // test has passed.
        if (isSameFile(target, source)) {
            setError(ErrorCode::SharingViolation);
            return false;
        }
    }
    lock_ = std::move(lock);
    clearError();
    return true;
}

void ReplacementLock::release() {
    lock_.reset();
}

// The lock is freed on return, so the answer holds for that moment only and the replacement itself
// must take it again.
bool mayReplace(const QString& target, const QStringList& sources) {
    ReplacementLock lock;
    return lock.take(target, sources);
}

// Reads the error of the last failed take(), so call it before anything else sets or clears the
// error. Other errors give an empty text.
QString replacementRefusal(const QString& target) {
    switch (errorCode()) {
    case ErrorCode::FileLocked:
        return QStringLiteral("%1 is open in Trovella Manager and can't be replaced.").arg(target);
    case ErrorCode::SharingViolation:
        return QStringLiteral("%1 is the file being converted.").arg(target);
    default:
        return {};
    }
}
