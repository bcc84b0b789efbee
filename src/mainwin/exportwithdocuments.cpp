/*
 * Proposes an archive name beside the item file, lets the user change it, and hands both paths to
 * exportArchive.
 */
#include "exportwithdocuments.h"

#include "interchange/archive.h"
#include "platform/modal.h"
#include "storage/itemfile.h"

#include <QDir>
#include <QFileInfo>

void exportWithDocuments() {
    const QString itemFile = ZEPHIRAFILE.trimmed();
    const QFileInfo info(itemFile);
    // Only the last suffix is replaced: films.2020.trv proposes films.2020.zip.
    QString path = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".zip"));
    if (!Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Export with Documents"), path,
                           QStringLiteral("Archive|*.zip|ALL|*.*")))
        return;
    const ArchiveOutcome outcome = exportArchive(itemFile, path);
    // An empty failure text means success, which is not announced.
    if (!outcome.failure.isEmpty())
        Modal::message(outcome.failure, QStringLiteral("Can't Export with Documents"),
                       Modal::Icon::Exclamation, Modal::Ok, Modal::Ok);
}
