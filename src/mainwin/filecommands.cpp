// The File menu's commands that switch the item file in use.
#include "filecommands.h"

#include "orvanta.h"

#include "interchange/tpsconversion.h"
#include "openarchive.h"
#include "platform/modal.h"
#include "platform/replacefile.h"
#include "storage/checks.h"
#include "storage/photopaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString itemFileFilter = QStringLiteral("TrovellaManager|*.trv|ALL|*.*");
const QString openFilter =
    QStringLiteral("TrovellaManager|*.trv|Older item files (TPS)|*.tps|Archives with documents|"
                   "*.zip|ALL|*.*");

bool sameFile(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

void refuseOpenFile(const QString& caption, const QString& path) {
    Modal::message(
        QStringLiteral("%1 is the Trovella file in use and cannot be replaced.").arg(path), caption,
        Modal::Icon::Exclamation);
}
} // namespace

// Creates the file the inventory's path names with its header record, each step reported; returns
// whether the file was made.
bool FileCommands::createNewItemFile() {
    inventory_.items.setName(inventory_.path);
    tellError(inventory_.items.create(), QStringLiteral("Can't Create File"));
    tellError(inventory_.items.open(), QStringLiteral("Can't Open New File"));
    clearToHeader(inventory_.items.record);
    const Result added = inventory_.items.add();
    const bool made = added.ok();
    tellError(added, QStringLiteral("Can't Add First Record"));
    inventory_.items.close();
    window_.enableNewAndDuplicate(true);
    return made;
}

void FileCommands::newItemFile() {
    QString path = inventory_.path;
    if (!Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Create a New Trovella File"),
                           path, itemFileFilter))
        return;
    // A name typed without an extension is an item file; the dialog asked only about the
    // name as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".trv");
        if (QFileInfo::exists(path) &&
            Modal::message(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                               .arg(QFileInfo(path).fileName()),
                           QStringLiteral("Create a New Trovella File"), Modal::Icon::Question,
                           Modal::Yes | Modal::No, Modal::No) != Modal::Yes)
            return;
    }
    // A file that failed to open is not in use: the user may make a new one in its place.
    if (window_.fileOpen_ && sameFile(path, inventory_.path)) {
        refuseOpenFile(QStringLiteral("Can't Create File"), path);
        return;
    }
    const QString inUse = inventory_.path;
    inventory_.items.close();
    inventory_.path = path;
    if (!createNewItemFile()) {
        // After a failed creation the user stays with the file that holds the items.
        inventory_.path = inUse;
        if (window_.fileOpen_)
            window_.openInventory();
        return;
    }
    ++window_.fileGeneration_;
    window_.openInventory();
}

void FileCommands::openItemFile() {
    QString path = inventory_.path;
    if (Modal::chooseFile(Modal::FileDialog::Open, QStringLiteral("Open a Different Trovella File"),
                          path, openFilter))
        openFile(path);
}

void FileCommands::openFile(QString path) {
    // An item file of the older format opens as the new item file it is converted into.
    if (isTpsFileName(path) &&
        (path = convertTpsForOpening(path, inventory_.fileInUse())).isEmpty())
        return;
    // So does an archive, as the item file it is imported into.
    if (isArchiveFileName(path) &&
        (path = importArchiveForOpening(path, window_.fileOpen_ ? inventory_.path : QString()))
            .isEmpty())
        return;
    inventory_.path = path;
    inventory_.items.close();
    ++window_.fileGeneration_;
    window_.openInventory();
}

void FileCommands::saveItemFileAs() {
    QString path = CHANGEFILE;
    if (!Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Save Trovella File As ..."),
                           path, itemFileFilter))
        return;
    CHANGEFILE = path;
    if (sameFile(path, inventory_.path)) {
        refuseOpenFile(QStringLiteral("Can't Copy Trovella File"), path);
        return;
    }
    inventory_.items.close();
    const Result copied = inventory_.items.copyTo(CHANGEFILE);
    if (copied.code() == ErrorCode::FileLocked)
        Modal::message(replacementRefusal(CHANGEFILE.trimmed()),
                       QStringLiteral("Can't Copy Trovella File"), Modal::Icon::Exclamation);
    else
        tellError(copied, QStringLiteral("Can't Copy Trovella File"));
    // After a failed copy the user stays with the file that holds the items.
    if (copied) {
        // The copy is the user's file as the original was, readable by the same people.
        QFile::setPermissions(CHANGEFILE.trimmed(), QFile::permissions(inventory_.path.trimmed()));
        // The copy carries the pictures its items show, wherever it moves.
        if (const QString failure = copyPhotoPathsTo(inventory_.path, CHANGEFILE);
            !failure.isEmpty())
            Modal::message(QStringLiteral("The copy %1 was made, but the photos its items name "
                                          "could not be kept with it: %2")
                               .arg(QDir::toNativeSeparators(CHANGEFILE), failure),
                           QStringLiteral("Can't Copy Trovella File"), Modal::Icon::Exclamation);
        inventory_.path = CHANGEFILE;
        ++window_.fileGeneration_;
    }
    window_.openInventory();
}

// The copies taken of the file in use since it was opened; those of a file opened before
// are of another load.
BackupLoad& FileCommands::backupLoad() {
    if (backupLoadGeneration_ != window_.fileGeneration_) {
        backupLoadGeneration_ = window_.fileGeneration_;
        backupLoad_ = {};
    }
    return backupLoad_;
}
