/*
 * Copies stored documents into a temporary folder named after this process. The first call sweeps
 * away the folders of ended processes and creates the folder; later calls reuse it, and it goes
 * with the object that owns it. The file is copied in chunks, so a large document is never held in
 * memory whole.
 */
#include "viewercopies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <signal.h>

namespace {
const QString folderPrefix = QStringLiteral("trovella-view-");

// Types a viewer shows and never runs: a script, a page or a launcher keeps no type.
bool isKnownDocumentType(const QString& suffix) {
    static const QStringList known{"pdf",  "jpg",  "jpeg", "png", "gif", "bmp",  "tif",
                                   "tiff", "webp", "heic", "txt", "rtf", "doc",  "docx",
                                   "odt",  "xls",  "xlsx", "ods", "ppt", "pptx", "odp"};
    return known.contains(suffix.toLower());
}

// A folder named "trovella-view-<pid>-XXXXXX" whose run has ended.
bool leftByEndedRun(const QString& name) {
    bool isNumber = false;
    // From "trovella-view-4711-aB3xYz" this takes 4711, the part between the prefix and the next
    // dash; a folder with no number there is left alone.
    const qint64 pid =
        name.mid(folderPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
    // Signal 0 only asks whether the process exists. ESRCH alone proves that it does not: a
    // process of another user fails with EPERM, and its folder stays.
    return isNumber && pid > 0 && pid != QCoreApplication::applicationPid() &&
           ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void removeFoldersOfEndedRuns() {
    QDir temp(QDir::tempPath());
    for (const QString& name : temp.entryList({folderPrefix + QStringLiteral("*")}, QDir::Dirs))
        if (leftByEndedRun(name))
            QDir(temp.filePath(name)).removeRecursively();
}
} // namespace

QString ViewerCopies::copyOf(const QString& stored, const QString& originalName) {
    if (!folder_) {
        removeFoldersOfEndedRuns();
        folder_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(
            folderPrefix + QString::number(QCoreApplication::applicationPid()) +
            QStringLiteral("-XXXXXX")));
    }
    if (!folder_->isValid())
        return {};
    // Only the last extension counts: "bill.pdf.sh" gives "sh", which is not in the list, so the
    // copy gets no type.
    const QString suffix = QFileInfo(originalName).suffix();
    QTemporaryFile copy(folder_->filePath(QStringLiteral("document-XXXXXX")) +
                        (isKnownDocumentType(suffix) ? QLatin1Char('.') + suffix : QString()));
    QFile in(stored);
    if (!copy.open() || !in.open(QIODevice::ReadOnly))
        return {};
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1024 * 1024);
        // An empty read before the end of the file is an error, and testing for it also keeps the
        // loop from running forever.
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size())
            return {};
    }
    if (!copy.flush())
        return {};
    // Auto-removal stays on until the copy is complete, so each earlier return deletes the partial
    // file.
    copy.setAutoRemove(false);
    copy.setPermissions(QFileDevice::ReadOwner);
    return copy.fileName();
}
