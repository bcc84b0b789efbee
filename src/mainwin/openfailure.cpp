#include "openfailure.h"

#include "platform/modal.h"
#include "restorebackup.h"
#include "storage/backups.h"
#include "storage/itemfile.h"

namespace {
const QString caption = QStringLiteral("Can't Open Trovella File");
const QString openAnother = QStringLiteral(
    "Open another Trovella file with File > Open, or make a new one with File > New.");

QString reasonFor(const QString& path, const Result& failure) {
    switch (failure.code()) {
    case ErrorCode::FileLocked:
        return QStringLiteral("%1 is open in another Trovella Manager window.\n\nClose it there "
                              "first, then open it here with File > Open.")
            .arg(path);
    case ErrorCode::AccessDenied:
        return QStringLiteral("%1 is read-only: no change to it could be saved.\n\nAsk for "
                              "permission to change the file and its folder, or copy the file "
                              "to a folder of your own, then open it with File > Open.")
            .arg(path);
    case ErrorCode::FileNotFound:
    case ErrorCode::PathNotFound:
        return QStringLiteral("%1 was not found.\n\n").arg(path) + openAnother;
    case ErrorCode::InvalidDataFile:
    case ErrorCode::InvalidRecordDeclaration:
        return QStringLiteral("%1 is not a Trovella file, or it is damaged.\n\n").arg(path) +
               openAnother;
    case ErrorCode::FileSystemError:
        return QStringLiteral("%1 could not be opened: %2.\n\nIf the disk is full, free some "
                              "space on it, then open the file again with File > Open.")
            .arg(path, failure.reason());
    default:
        return QStringLiteral("%1 could not be opened: %2 (%3).\n\n")
                   .arg(path, errorTextFor(failure.code()))
                   .arg(failure.code()) +
               openAnother;
    }
}

bool userWantsRebuild(const QString& path) {
    return Modal::message(
               QStringLiteral("%1 was left unfinished: rebuild it now?\n\nIts items are kept; the "
                              "lists that sort them are built anew.")
                   .arg(path),
               QStringLiteral("Unfinished Trovella File"), Modal::Icon::Question,
               Modal::Yes | Modal::No, Modal::Yes) == Modal::Yes;
}
} // namespace

bool openForWindow(ItemFile& file, const QString& path, QString& restored) {
    // A reload of the file in use, which the commands that switch files close first.
    if (file.isOpen())
        return true;
    file.setName(path);
    Result opened = file.openCheckingPagesLater();
    if (opened.code() == ErrorCode::KeyFileMustBeRebuilt) {
        if (!userWantsRebuild(path))
            return false;
        opened = file.buildKeys();
        if (opened)
            opened = file.openCheckingPagesLater();
    }
    if (opened)
        return true;
    restored = tellFailedOpen(path, opened);
    return false;
}

QString tellFailedOpen(const QString& path, const Result& failure) {
    const BackupCopy backup =
        failure.code() == ErrorCode::InvalidDataFile ? newestWholeBackup(path) : BackupCopy{};
    if (backup.path.isEmpty()) {
        Modal::message(reasonFor(path, failure), caption, Modal::Icon::Exclamation);
        return {};
    }
    const QString offer =
        QStringLiteral("%1 is damaged: it cannot be opened.\n\nIts newest whole backup, taken "
                       "%2, can be opened as a copy under a new name; the damaged file is left "
                       "as it is. Open the backup as a copy?")
            .arg(path, takenText(backup));
    if (Modal::message(offer, caption, Modal::Icon::Question, Modal::Yes | Modal::No, Modal::Yes) !=
        Modal::Yes)
        return {};
    return restoreUnderNewName(backup.path, path);
}
