/*
 * Swaps a finished file into the place of another. The caller first asks for a name beside the
 * target, writes the new content there, then passes both names back for the swap. That runs in a
 * fixed order of sync, journal removal, rename and folder sync, and a failed sync or rename ends
 * it with its cause in the shared error state.
 */
#include "replacefile.h"

#include "errorstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Serves for folders too: a directory can be opened read-only, and fsync on its descriptor writes
// out its entries.
bool synced(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

bool replaceFileWith(const QString& target, const QString& whole) {
    if (!synced(whole)) {
        // Taken before the removal, whose own system calls may change errno.
        setErrnoError(errno);
        QFile::remove(whole);
        return false;
    }
    QFile::remove(target + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(whole).constData(), QFile::encodeName(target).constData()) !=
        0) {
        setErrnoError(errno);
        QFile::remove(whole);
        return false;
    }
    // The rename itself is on disk only once the folder is.
    if (!synced(QFileInfo(target).absolutePath())) {
        // Nothing is left to remove here, as the rename has already taken the new file from its
        // own name.
        setErrnoError(errno);
        return false;
    }
    clearError();
    return true;
}

QString reserveNameBeside(const QString& target) {
    const QFileInfo info(target);
    const QString prefix = QStringLiteral(".") + info.fileName() + QStringLiteral(".new-");
    QDir folder = info.absoluteDir();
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
    // Otherwise the file would be deleted when this object goes out of scope, and the name would
    // no longer be held.
    file.setAutoRemove(false);
    // The new file gets the old one's permissions, or those of any file made here.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
        // Keeps the set-id and sticky bits with the permissions and drops the file type.
        mode = old.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // 0644.
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    ::fchmod(file.handle(), mode);
    clearError();
    return file.fileName();
}
