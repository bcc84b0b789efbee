/*
 * Turns a chosen backup into a new item file and makes that the open one. The user picks a copy
 * from a list, then a target name that is neither the item file nor the copy itself; the restore
 * writes there and its outcome is told. An empty path stands for a cancel or a failure at each
 * step, and the step that opens the restored file does nothing with one.
 */
#include "restorebackup.h"

#include "filecommands.h"
#include "orvanta.h"
#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"
#include "storage/backups.h"
#include "storage/documents.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {
const QString caption = QStringLiteral("Restore from Backup");

// Makes both paths absolute and compares them as text. The canonical path would not do, since it
// is empty for a file that does not exist, as a new target name does not yet.
bool sameFile(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The copy the user picks from the list, newest first; empty when cancelled.
QString chooseCopy(const std::vector<BackupCopy>& copies) {
    QDialog window;
    window.setObjectName(QStringLiteral("RESTOREFROMBACKUP"));
    WindowBuilder build(window, caption, 250, 150);
    auto* list = build.place(new QTreeWidget, QStringLiteral("BACKUPLIST"), 6, 6, 238, 116);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(
        {QStringLiteral("Taken"), QStringLiteral("Items"), QStringLiteral("Total Value")});
    for (auto c = copies.rbegin(); c != copies.rend(); ++c) {
        const BackupSummary summary = summarizeBackup(c->path);
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, takenText(*c));
        // The row carries its path unseen in the first column, and the path is read back from
        // there once the dialog has closed.
        row->setData(0, Qt::UserRole, c->path);
        if (summary.whole) {
            row->setText(1, QString::number(summary.items));
            row->setText(2, totalValueText(summary.totalValue));
            row->setTextAlignment(1, Qt::AlignRight);
            row->setTextAlignment(2, Qt::AlignRight);
        } else {
            // Shown, so that the user knows it is there, but it cannot be restored.
            row->setText(1, QStringLiteral("damaged"));
            // Leaves out ItemIsSelectable, so the row can become the current one but not be
            // selected.
            row->setFlags(Qt::ItemIsEnabled);
        }
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* restore = build.place(new QPushButton(QStringLiteral("&Restore...")),
                                QStringLiteral("RESTORE"), 140, 130, 50, 14);
    auto* cancel = build.place(new QPushButton(QStringLiteral("&Cancel")), QStringLiteral("CANCEL"),
                               194, 130, 50, 14);
    restore->setDefault(true);
    // Being current and being selected are separate states of a row. A damaged copy can be
    // current, and a row can stay current after it was deselected, so a current row alone does not
    // count as a choice.
    const auto chosen = [list] {
        QTreeWidgetItem* row = list->currentItem();
        return row && (row->flags() & Qt::ItemIsSelectable) && row->isSelected();
    };
    // Off until a selection is made; from then on the list's signal switches the button.
    restore->setEnabled(false);
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, restore,
                     [=] { restore->setEnabled(chosen()); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &window, [&window, chosen] {
        if (chosen())
            window.accept();
    });
    QObject::connect(restore, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    // The second test also guards the read below, where the current row must not be null.
    if (Modal::run(&window) != QDialog::Accepted || !chosen())
        return {};
    return list->currentItem()->data(0, Qt::UserRole).toString();
}
} // namespace

// Asks for a name until an allowed one is given or the user cancels, then restores and tells the
// outcome. The path is returned only after restoreBackup has succeeded.
QString restoreUnderNewName(const QString& copy, const QString& itemFile) {
    const QString title = QStringLiteral("Restore Backup As ...");
    const QString suggested =
        QFileInfo(itemFile).absoluteDir().filePath(QFileInfo(copy).fileName());
    QString path = suggested;
    // A name that is never replaced is refused and another asked for, the restore going on.
    for (;;) {
        if (!Modal::chooseFile(Modal::FileDialog::Save, title, path,
                               QStringLiteral("TrovellaManager|*.trv|ALL|*.*")))
            return {};
        // The ending is added before the names are compared. With Home.trv as the item file, a
        // typed "Home" becomes Home.trv and is refused; compared first, it would pass and then
        // name the file in use.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".trv");
        if (!sameFile(path, itemFile) && !sameFile(path, copy))
            break;
        Modal::message(QStringLiteral("%1 is the file the backup is of, or the backup itself: "
                                      "it is never replaced.\n\nChoose a new name for the "
                                      "restored file.")
                           .arg(QDir::toNativeSeparators(path)),
                       QStringLiteral("Can't Restore Backup"), Modal::Icon::Exclamation);
        // The next round starts at the suggestion again, not at the refused name.
        path = suggested;
    }
    int documents = 0;
    if (!restoreBackup(copy, path, &documents)) {
        // A file system error is told in its own words, any other in the general ones. A full disk
        // also changes the advice that follows.
        const QString why =
            errorCode() == ErrorCode::FileSystemError ? fileErrorText() : errorText();
        const QString advice = errorIsDiskFull()
                                   ? QStringLiteral("Free some space on the disk or choose "
                                                    "another folder, then restore again.")
                                   : QStringLiteral("Choose another backup, or another folder, "
                                                    "then restore again.");
        Modal::message(QStringLiteral("%1 could not be made from the backup %2: %3.\n\n%4 is as "
                                      "it was. %5")
                           .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy), why,
                                QDir::toNativeSeparators(itemFile), advice),
                       QStringLiteral("Can't Restore Backup"), Modal::Icon::Exclamation);
        return {};
    }
    // With 3 documents the text reads "Its 3 documents are in" and the folder, with 1 "Its 1
    // document is in". The folder is worked out from the new file's path, not from the backup's.
    const QString kept = documents == 0
                             ? QStringLiteral("It holds no documents.")
                             : QStringLiteral("Its %1 %2 in %3.")
                                   .arg(documents)
                                   .arg(documents == 1 ? QStringLiteral("document is")
                                                       : QStringLiteral("documents are"),
                                        QDir::toNativeSeparators(documentFolderOf(path)));
    // The four texts go in with a single arg call, which fills the places in one pass, so a "%2"
    // within a path stays as it is.
    Modal::message(QStringLiteral("The backup %1 was restored as %2. %3\n\n%4 is as it was; the "
                                  "restored file opens in its place.")
                       .arg(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(path), kept,
                            QDir::toNativeSeparators(itemFile)),
                   QStringLiteral("Backup Restored"), Modal::Icon::None);
    return path;
}

QString restoreFromBackup(const QString& itemFile) {
    const std::vector<BackupCopy> copies = backupsOf(itemFile);
    if (copies.empty()) {
        Modal::message(QStringLiteral("There is no backup of %1 in %2 yet.\n\nA backup is made "
                                      "each day the file is opened, and before old versions of "
                                      "saved and deleted items are removed.")
                           .arg(QDir::toNativeSeparators(itemFile),
                                QDir::toNativeSeparators(backupFolderOf(itemFile))),
                       caption, Modal::Icon::Exclamation);
        return {};
    }
    const QString copy = chooseCopy(copies);
    // A cancel in the list ends here, before a name is asked for.
    return copy.isEmpty() ? QString() : restoreUnderNewName(copy, itemFile);
}

// Switches the window to the restored file; an empty path leaves the present one open. The order
// counts: the items are closed before the path changes, and the window opens the inventory last,
// when the new path and the raised generation are in place.
void FileCommands::openRestoredCopy(const QString& copy) {
    if (copy.isEmpty())
        return;
    inventory_.items.close();
    inventory_.path = copy;
    ++window_.fileGeneration_;
    window_.openInventory();
}
