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

// Creates the file ZEPHIRAFILE names with its header record, each step reported; returns
// whether the file was made.
bool FileCommands::createNewItemFile() {
    ZEPHIRA.setName(ZEPHIRAFILE);
    tellError(ZEPHIRA.create(), QStringLiteral("Can't Create File"));
    tellError(ZEPHIRA.open(), QStringLiteral("Can't Open New File"));
    clearToHeader(MOV);
    const Result added = ZEPHIRA.add();
    const bool made = added.ok();
    tellError(added, QStringLiteral("Can't Add First Record"));
    ZEPHIRA.close();
    window_.enableNewAndDuplicate(true);
    return made;
}

void FileCommands::newItemFile() {
    QString path = ZEPHIRAFILE;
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
    if (window_.fileOpen_ && sameFile(path, ZEPHIRAFILE)) {
        refuseOpenFile(QStringLiteral("Can't Create File"), path);
        return;
    }
    const QString inUse = ZEPHIRAFILE;
    ZEPHIRA.close();
    ZEPHIRAFILE = path;
    if (!createNewItemFile()) {
        // After a failed creation the user stays with the file that holds the items.
        ZEPHIRAFILE = inUse;
        if (window_.fileOpen_)
            window_.openInventory();
        return;
    }
    ++window_.fileGeneration_;
    window_.openInventory();
}

void FileCommands::openItemFile() {
    QString path = ZEPHIRAFILE;
    if (!Modal::chooseFile(Modal::FileDialog::Open,
                           QStringLiteral("Open a Different Trovella File"), path, openFilter))
        return;
    // An item file of the older format opens as the new item file it is converted into.
    if (isTpsFileName(path) && (path = convertTpsForOpening(path)).isEmpty())
        return;
    // So does an archive, as the item file it is imported into.
    if (isArchiveFileName(path) &&
        (path = importArchiveForOpening(path, window_.fileOpen_ ? ZEPHIRAFILE : QString()))
            .isEmpty())
        return;
    ZEPHIRAFILE = path;
    ZEPHIRA.close();
    ++window_.fileGeneration_;
    window_.openInventory();
}

void FileCommands::saveItemFileAs() {
    QString path = CHANGEFILE;
    if (!Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Save Trovella File As ..."),
                           path, itemFileFilter))
        return;
    CHANGEFILE = path;
    if (sameFile(path, ZEPHIRAFILE)) {
        refuseOpenFile(QStringLiteral("Can't Copy Trovella File"), path);
        return;
    }
    ZEPHIRA.close();
    const Result copied = ZEPHIRA.copyTo(CHANGEFILE);
    if (copied.code() == ErrorCode::FileLocked)
        Modal::message(replacementRefusal(CHANGEFILE.trimmed()),
                       QStringLiteral("Can't Copy Trovella File"), Modal::Icon::Exclamation);
    else
        tellError(copied, QStringLiteral("Can't Copy Trovella File"));
    // After a failed copy the user stays with the file that holds the items.
    if (copied) {
        // The copy is the user's file as the original was, readable by the same people.
        QFile::setPermissions(CHANGEFILE.trimmed(), QFile::permissions(ZEPHIRAFILE.trimmed()));
        // The copy carries the pictures its items show, wherever it moves.
        if (const QString failure = copyPhotoPathsTo(ZEPHIRAFILE, CHANGEFILE); !failure.isEmpty())
            Modal::message(QStringLiteral("The copy %1 was made, but the photos its items name "
                                          "could not be kept with it: %2")
                               .arg(QDir::toNativeSeparators(CHANGEFILE), failure),
                           QStringLiteral("Can't Copy Trovella File"), Modal::Icon::Exclamation);
        ZEPHIRAFILE = CHANGEFILE;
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
