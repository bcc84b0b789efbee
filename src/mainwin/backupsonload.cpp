/*
 * Makes the item file's backups and tells the user when one fails. Both entry points try the copy
 * and hand a failure to tellOnce, which shows one message for each backup folder and clears the
 * error state. Only the backup before a purge reports its outcome to the caller, as the purge
 * depends on it.
 */
#include "backupsonload.h"

#include "platform/modal.h"
#include "storage/backups.h"

#include <QDir>

namespace {
QString reasonOf() {
    if (errorCode() == ErrorCode::FileSystemError)
        return fileErrorText();
    return errorText();
}

void tellOnce(const QString& name, bool purging, QSet<QString>& told) {
    const QString folder = QDir::toNativeSeparators(backupFolderOf(name));
    if (told.contains(folder)) {
        // A failure already told is still cleared, or a later error check could take it for its
        // own.
        clearError();
        return;
    }
    told.insert(folder);
    QString text = QStringLiteral("No backup of %1 could be made in %2: %3.\n\nYour items are "
                                  "safe and you can go on working. ")
                       .arg(QDir::toNativeSeparators(name), folder, reasonOf());
    if (purging)
        text += QStringLiteral("The old versions of saved and deleted items are kept until a "
                               "backup can be made. ");
    text += QStringLiteral("Free some space on the disk, or make the folder one you may write "
                           "to; a backup is made the next time the file is opened.");
    Modal::message(text, QStringLiteral("Backup Not Made"), Modal::Icon::Exclamation);
    clearError();
}
} // namespace

bool backUpBeforePurge(const QString& name, BackupLoad& load, int months, QSet<QString>& told) {
    if (backUpItemFile(name, load, months))
        return true;
    tellOnce(name, true, told);
    return false;
}

void backUpDaily(const QString& name, BackupLoad& load, int months, QSet<QString>& told) {
    // The order matters: no copy is attempted once today's exists.
    if (backedUpToday(name) || backUpItemFile(name, load, months))
        return;
    tellOnce(name, false, told);
}
