/*
 * Writes an item file and its documents to an archive the user picks, then reads the finished
 * archive back to count the documents in it. The count and the size in the closing message thus
 * come from the written file, not from the inventory. Counting has to wait until the export has
 * succeeded; a cancelled dialog or a failed export ends the command before it.
 */
#include "exportwithdocuments.h"

#include "interchange/archive.h"
#include "interchange/storedzip.h"
#include "platform/modal.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {
// The documents the archive holds, counted in what was written.
int documentsIn(const QString& archive) {
    QFile in(archive);
    if (!in.open(QIODevice::ReadOnly))
        return 0;
    StoredZipReader zip(in);
    // The directory read returns its failure as text, so an empty string means the entries can be
    // used.
    if (!zip.readDirectory().isEmpty())
        return 0;
    int documents = 0;
    // An entry named documents/receipt.pdf counts; one at the top of the archive does not.
    for (const StoredZipReader::Entry& entry : zip.entries())
        if (entry.name.startsWith(QLatin1String("documents/")))
            ++documents;
    return documents;
}
} // namespace

void exportWithDocuments(const QString& inventoryPath) {
    // Blanks around the path are cut once here, so the proposed name, the export and the message
    // all use the same path.
    const QString itemFile = inventoryPath.trimmed();
    const QFileInfo info(itemFile);
    QString path = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".zip"));
    if (!Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Export with Documents"), path,
                           QStringLiteral("Archive|*.zip|ALL|*.*")))
        return;
    if (const Result written = exportArchive(itemFile, path); !written) {
        Modal::message(written.message(), QStringLiteral("Can't Export with Documents"),
                       Modal::Icon::Exclamation, Modal::Ok, Modal::Ok);
        return;
    }
    const int documents = documentsIn(path);
    Modal::message(
        QStringLiteral("%1 was written: every item of %2 with %3, %4 in all.\n\nTo move the "
                       "inventory to another computer, copy this one file there and open it "
                       "with File > Open Trovella Manager File.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                 QDir::toNativeSeparators(itemFile),
                 documents == 0   ? QStringLiteral("no documents")
                 : documents == 1 ? QStringLiteral("its 1 document")
                                  : QStringLiteral("its %1 documents").arg(documents),
                 QLocale().formattedDataSize(QFileInfo(path).size())),
        QStringLiteral("Exported with Documents"), Modal::Icon::None);
}
