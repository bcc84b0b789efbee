#include "archivework.h"

#include "platform/stdtime.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
const QString workPrefix = QStringLiteral(".archive-");
const QString busyName = QStringLiteral("busy");
// A folder of an older program holds no lock: it is left while it may still be in use.
constexpr qint64 unlockedSeconds = 600;

} // namespace

void removeLeftArchiveWork(const QString& besideFile) {
    const QDir folder = QFileInfo(besideFile).absoluteDir();
    const QFileInfoList found =
        folder.entryInfoList({workPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden);
    for (const QFileInfo& work : found) {
        QDir dir(work.absoluteFilePath());
        const QString busy = dir.filePath(busyName);
        if (!QFileInfo::exists(busy)) {
            if (work.lastModified().secsTo(StdTime::now()) > unlockedSeconds)
                dir.removeRecursively();
            continue;
        }
        // Taken only when the process that held it has ended.
        QLockFile lock(busy);
        lock.setStaleLockTime(0);
        if (lock.tryLock(0)) {
            lock.unlock();
            dir.removeRecursively();
        }
    }
}

ArchiveWork::ArchiveWork(const QString& besideFile)
    : dir_(QFileInfo(besideFile).absoluteDir().filePath(workPrefix + QStringLiteral("XXXXXX"))) {
    if (!dir_.isValid())
        return;
    auto busy = std::make_unique<QLockFile>(dir_.filePath(busyName));
    busy->setStaleLockTime(0);
    if (busy->tryLock(0))
        busy_ = std::move(busy);
}
