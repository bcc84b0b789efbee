/*
 * Lists the backups of an item file and makes a new item file from one of them. Both commands sort
 * their words with operands, which tells a usage error itself, so they only have to return Usage.
 * Listing goes on past a damaged backup, while restoring tests the backup, then whether the target
 * exists, then whether it may be replaced, before restoreBackup is called. When that fails, the
 * shared error state decides whether the backup or the target is blamed.
 */
#include "toolcommands.h"

#include "storage/backups.h"

#include <QFileInfo>

#include <cstdio>

namespace {
// The files after the command's name, "--force" among them when allowed; false on a usage
// error, already reported.
bool operands(const QStringList& args, const QString& command, int count, QStringList& files,
              bool* force) {
    bool optionsEnded = false;
    for (const QString& a : args) {
        // A lone "-" counts as an option and is refused. After the first "--" every word is a
        // file, a second "--" included.
        if (optionsEnded || !a.startsWith(QLatin1Char('-')))
            files << a;
        else if (a == QLatin1String("--"))
            optionsEnded = true;
        else if (force && a == QLatin1String("--force"))
            *force = true;
        else {
            // With a null force pointer, as backups passes it, "--force" ends here too.
            complain(command + QStringLiteral(": unknown option ") + a);
            return false;
        }
    }
    if (files.size() != count) {
        complain(command + (count == 1 ? QStringLiteral(" takes one item file")
                                       : QStringLiteral(" takes a backup and a new item file")));
        return false;
    }
    return true;
}
} // namespace

int backupsCommand(const QStringList& args) {
    QStringList files;
    if (!operands(args, QStringLiteral("backups"), 1, files, nullptr))
        return ToolExit::Usage;
    const std::vector<BackupCopy> copies = backupsOf(files[0]);
    if (copies.empty()) {
        complain(files[0] + QStringLiteral(": no backups in ") + backupFolderOf(files[0]));
        return ToolExit::Failed;
    }
    std::printf("%-19s %10s %16s  %s\n", "taken", "items", "total value", "file");
    for (const BackupCopy& copy : copies) {
        const BackupSummary summary = summarizeBackup(copy.path);
        const QString name = QFileInfo(copy.path).fileName();
        // A damaged row has one column of 27 characters where a whole one has 10, a space and 16,
        // so the file names stay in line.
        if (summary.whole)
            std::printf("%-19s %10ld %16s  %s\n", qPrintable(takenText(copy)), summary.items,
                        qPrintable(totalValueText(summary.totalValue)), qPrintable(name));
        else
            std::printf("%-19s %27s  %s\n", qPrintable(takenText(copy)), "damaged",
                        qPrintable(name));
    }
    return ToolExit::Ok;
}

int restoreCommand(const QStringList& args) {
    QStringList files;
    bool force = false;
    if (!operands(args, QStringLiteral("restore"), 2, files, &force))
        return ToolExit::Usage;
    const QString& copy = files[0];
    const QString& target = files[1];
    if (!QFileInfo(copy).isFile()) {
        return refuseFile(copy, Result::failure(ErrorCode::FileNotFound, copy));
    }
    if (QFileInfo::exists(target) && !force) {
        complain(target + QStringLiteral(" exists; --force replaces it"));
        return ToolExit::Failed;
    }
    // --force does not skip this test: it lifts only the one above.
    if (!targetMayBeReplaced(target, {copy}))
        return ToolExit::Failed;
    if (!restoreBackup(copy, target)) {
        // A copy that does not open is refused as check refuses it; any other failure is
        // one of writing the new file.
        const Result failure = Result::fromErrorState(copy);
        // A backup failing with InvalidDataFile maps to Damaged and is refused under its own name;
        // a FileSystemError maps to Failed and goes on to the message about the target.
        if (exitCodeOf(failure) != ToolExit::Failed)
            return refuseFile(copy, failure);
        const QString why = failure.code() == ErrorCode::FileSystemError
                                ? failure.reason()
                                : errorTextFor(failure.code());
        complain(target + QStringLiteral(": not written (") + why + QStringLiteral(")"));
        return ToolExit::Failed;
    }
    std::printf("%s: restored from %s\n", qPrintable(target), qPrintable(copy));
    return ToolExit::Ok;
}
