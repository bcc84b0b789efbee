#include "openarchive.h"

#include "interchange/archive.h"
#include "platform/modal.h"
#include "storage/documents.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString askTitle = QStringLiteral("Open an Archive");
const QString nameTitle = QStringLiteral("Import Archive As ...");
const QString refusedTitle = QStringLiteral("Can't Import Archive");

bool sameFile(const QString& a, const QString& b) {
    return !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The name of the new item file, asked again while it is one never replaced; empty when
// the user cancels.
QString newFileName(const QString& archive, const QString& fileInUse) {
    const QFileInfo info(archive);
    QString suggested =
        info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".trv"));
    if (sameFile(suggested, fileInUse))
        suggested = info.absoluteDir().filePath(info.completeBaseName() +
                                                QStringLiteral(" from the archive.trv"));
    QString path = suggested;
    for (;;) {
        if (!Modal::chooseFile(Modal::FileDialog::Save, nameTitle, path,
                               QStringLiteral("TrovellaManager|*.trv|ALL|*.*")))
            return {};
        // A name typed without an extension is an item file; the dialog asked only about
        // the name as typed.
        if (QFileInfo(path).suffix().isEmpty()) {
            path += QStringLiteral(".trv");
            if (QFileInfo::exists(path) &&
                Modal::message(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                   .arg(QFileInfo(path).fileName()),
                               nameTitle, Modal::Icon::Question, Modal::Yes | Modal::No,
                               Modal::No) != Modal::Yes)
                return {};
        }
        if (!sameFile(path, fileInUse) && !sameFile(path, archive))
            return path;
        Modal::message(QStringLiteral("%1 is the Trovella file in use or the archive itself, and "
                                      "cannot be replaced.\n\nChoose a new name for the "
                                      "imported inventory.")
                           .arg(QDir::toNativeSeparators(path)),
                       refusedTitle, Modal::Icon::Exclamation);
        path = suggested;
    }
}
} // namespace

bool isArchiveFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
}

QString importArchiveForOpening(const QString& archive, const QString& fileInUse) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(archive).absoluteFilePath());
    if (Modal::message(QStringLiteral("%1 is an archive of an inventory with its documents, as "
                                      "Export with Documents writes it.\n\nImport it as a new "
                                      "Trovella file? You choose its name next; the archive "
                                      "is left as it is.")
                           .arg(shown),
                       askTitle, Modal::Icon::Question, Modal::Yes | Modal::No,
                       Modal::Yes) != Modal::Yes)
        return {};
    const QString target = newFileName(archive, fileInUse);
    if (target.isEmpty())
        return {};
    if (const Result imported = importArchive(archive, target); !imported) {
        Modal::message(imported.message(), refusedTitle, Modal::Icon::Exclamation);
        return {};
    }
    const QString documents = documentFolderOf(target);
    Modal::message(QStringLiteral("%1 was made from the archive %2%3. It opens now.")
                       .arg(QDir::toNativeSeparators(target), shown,
                            QDir(documents).exists() ? QStringLiteral(", its documents in %1")
                                                           .arg(QDir::toNativeSeparators(documents))
                                                     : QString()),
                   QStringLiteral("Archive Imported"), Modal::Icon::None);
    return target;
}
