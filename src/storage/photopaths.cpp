/*
 * Turns the photo paths written in items into main photos held as documents. photoPathFiles picks
 * the items and files that qualify, keepPhotoPaths stores those files and then writes their rows
 * in one transaction, and copyPhotoPathsTo runs the one on the source and the other on the copy.
 * Each of the three returns an empty text on success and a message to show otherwise.
 */
#include "photopaths.h"

#include "itemfile.h"
#include "platform/store/photopathrows.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <utility>

#include <sys/stat.h>

namespace {
bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // Only a path known to be missing counts as no folder. After another error, such as a denied
    // permission, the answer is yes, so that each file is still looked at by itself.
    return errno != ENOENT && errno != ENOTDIR;
}

// Whether the path names a regular file. A folder that is not there holds none of its
// paths: it is looked at once, rather than once for each.
bool isRegularFile(const QString& path, QHash<QString, bool>& folderThere) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "/pics/a.jpg" gives "/pics"; for "/a.jpg" the slash is at 0 and the part before it would be
    // empty, so the root is named.
    const QString folder = slash > 0 ? path.left(slash) : QStringLiteral("/");
    auto there = folderThere.constFind(folder);
    if (there == folderThere.constEnd())
        there = folderThere.insert(folder, isFolder(folder));
    // For a folder that is not there, the file itself is never looked up.
    return *there && isRegularFile(path);
}

using Identity = std::pair<std::int32_t, std::int32_t>;
} // namespace

QString photoPathFiles(const QString& itemFile, std::vector<PhotoPathFile>& out) {
    out.clear();
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFile);
    if (const Result opened = file.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
        !opened)
        return QStringLiteral("%1 could not be opened: %2.")
            .arg(QDir::toNativeSeparators(itemFile), opened.message());
    std::vector<Document> documents;
    if (const QString failure = Documents(file.file()).all(documents); !failure.isEmpty())
        return failure;
    // Collected before the rows are walked, so that each row can be checked against it at once.
    QSet<Identity> withMainPhoto;
    for (const Document& d : documents)
        if (d.mainPhoto)
            withMainPhoto.insert({d.item.createdDate, d.item.createdTime});
    const QDir folder = QFileInfo(itemFile).absoluteDir();
    // Items sharing their created stamps would share the photo too: they keep their paths.
    QHash<Identity, int> liveWithIdentity;
    // Candidates wait here until all rows are counted, since a later row may turn out to share an
    // earlier one's stamps.
    std::vector<PhotoPathFile> found;
    bool header = true;
    // The first row is the header, and exchange makes the test skip just that one. The cast
    // narrows the deleted mark to the record's one byte, so a stored 256 would become 0 and count
    // as live, as it would in the record.
    const QString unread = forEachPhotoPathRow(file.file(), [&](const PhotoPathRow& row) {
        // The record read as the item file's record is: its texts cut to their widths.
        if (std::exchange(header, false) || decltype(record.deleted)(row.deleted) != 0 ||
            FittedText<decltype(record.title)::width>(row.title).isBlank())
            return;
        const Identity identity{row.item.createdDate, row.item.createdTime};
        // Counted before the photo path is looked at: an item without a path still makes the
        // stamps shared.
        ++liveWithIdentity[identity];
        const QString stored =
            FittedText<decltype(record.photoFile)::width>(row.photoPath).trimmed();
        // An absolute path stays as it is. With the item file in /home/inv, "pics/../a.jpg"
        // becomes "/home/inv/a.jpg".
        if (!stored.isEmpty() && !withMainPhoto.contains(identity))
            found.push_back({row.item, QDir::cleanPath(folder.filePath(stored))});
    });
    if (!unread.isEmpty())
        return QStringLiteral("The items of %1 could not be read: %2.")
            .arg(QDir::toNativeSeparators(itemFile), unread);
    // Shared by all the candidates, so photos in one folder cost one folder lookup. The count is
    // tested first, which spares items with shared stamps any lookup.
    QHash<QString, bool> folderThere;
    for (const PhotoPathFile& photo : found)
        if (liveWithIdentity.value({photo.item.createdDate, photo.item.createdTime}) == 1 &&
            isRegularFile(photo.path, folderThere))
            out.push_back(photo);
    return {};
}

// Works in two passes: the first keeps the files and prepares their rows in memory, the second
// writes the rows between begin and commit. The file must be open already, and it stays the
// caller's to close.
QString keepPhotoPaths(KeyedFile& file, const QString& storeItemFile,
                       const std::vector<PhotoPathFile>& photos,
                       const std::function<void(int done, int total)>& progress) {
    // Every file is kept before any row names it.
    std::vector<Document> rows;
    for (const PhotoPathFile& photo : photos) {
        const KeptFile kept = keepDocumentFile(storeItemFile, photo.path);
        if (!kept.failure.isEmpty())
            return kept.failure;
        Document d;
        d.item = photo.item;
        d.hash = kept.hash;
        d.size = kept.size;
        d.kind = DocumentKind::Photo;
        d.fileName = QFileInfo(photo.path).fileName();
        d.mainPhoto = true;
        rows.push_back(d);
        // With three photos the calls are (1, 3), (2, 3) and (3, 3), all of them before the
        // transaction begins.
        if (progress)
            progress(int(rows.size()), int(photos.size()));
    }
    if (rows.empty())
        return {};
    Documents documents(file);
    if (const Result begun = file.begin(); !begun)
        return QStringLiteral("The photos could not be kept with %1: %2.")
            .arg(QDir::toNativeSeparators(file.name()), begun.message());
    QString failure;
    for (Document& d : rows) {
        std::vector<Document> present;
        failure = documents.list(d.item, present);
        // An item may already have a document with the same contents, that is, the same hash. That
        // one is then made the main photo, and no second row is added.
        const auto same = std::find_if(present.begin(), present.end(),
                                       [&](const Document& p) { return p.hash == d.hash; });
        if (failure.isEmpty())
            failure = same != present.end() ? documents.setMainPhoto(d.item, same->id)
                                            : documents.insert(d);
        if (!failure.isEmpty())
            break;
    }
    // After a failure, that failure is told rather than the rollback's.
    if (!failure.isEmpty()) {
        (void)file.rollback();
        return failure;
    }
    if (const Result committed = file.commit(); !committed) {
        failure = QStringLiteral("The photos could not be kept with %1: %2.")
                      .arg(QDir::toNativeSeparators(file.name()), committed.message());
        // The message is built before the rollback, so it tells of the commit's failure, and the
        // rollback is tried only if the file is still open.
        if (file.isOpen())
            (void)file.rollback();
    }
    return failure;
}

QString copyPhotoPathsTo(const QString& fromItemFile, const QString& toItemFile) {
    std::vector<PhotoPathFile> photos;
    // No photos is a success: the empty text is returned and the target is not even opened.
    if (const QString failure = photoPathFiles(fromItemFile, photos);
        !failure.isEmpty() || photos.empty())
        return failure;
    KeyedFile copy(itemFileDeclaration());
    copy.setName(toItemFile);
    if (const Result opened = copy.open(); !opened)
        return QStringLiteral("%1 could not be opened: %2.")
            .arg(QDir::toNativeSeparators(toItemFile), opened.message());
    const QString failure = keepPhotoPaths(copy, toItemFile, photos);
    // Reached after success and failure alike; the outcome is already held as text.
    copy.close();
    return failure;
}
