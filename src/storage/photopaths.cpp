#include "photopaths.h"

#include "itemfile.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <sys/stat.h>

namespace {
bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

using Identity = std::pair<std::int32_t, std::int32_t>;
} // namespace

QString photoPathFiles(const QString& itemFile, std::vector<PhotoPathFile>& out) {
    out.clear();
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFile);
    file.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
    if (errorCode() != ErrorCode::None)
        return QStringLiteral("%1 could not be opened: %2.")
            .arg(QDir::toNativeSeparators(itemFile), errorTextWithReason());
    std::vector<Document> documents;
    if (const QString failure = Documents(file.file()).all(documents); !failure.isEmpty())
        return failure;
    QSet<Identity> withMainPhoto;
    for (const Document& d : documents)
        if (d.mainPhoto)
            withMainPhoto.insert({d.item.createdDate, d.item.createdTime});
    const QDir folder = QFileInfo(itemFile).absoluteDir();
    file.file().setScanFields({ItemField::Title, ItemField::Deleted, ItemField::PhotoFile,
                               ItemField::CreatedDate, ItemField::CreatedTime});
    file.set();
    file.next(); // the header record
    // Items sharing their created stamps would share the photo too: they keep their paths.
    QMap<Identity, int> liveWithIdentity;
    std::vector<PhotoPathFile> found;
    for (file.next(); errorCode() == ErrorCode::None; file.next()) {
        if (record.deleted != 0 || record.title.isBlank())
            continue;
        const Identity identity{record.createdDate, record.createdTime};
        ++liveWithIdentity[identity];
        const QString stored = record.photoFile.trimmed();
        if (!stored.isEmpty() && !withMainPhoto.contains(identity))
            found.push_back({identityOf(record), QDir::cleanPath(folder.filePath(stored))});
    }
    if (errorCode() != ErrorCode::RecordNotAvailable)
        return QStringLiteral("The items of %1 could not be read: %2.")
            .arg(QDir::toNativeSeparators(itemFile), errorTextWithReason());
    clearError();
    for (const PhotoPathFile& photo : found)
        if (liveWithIdentity.value({photo.item.createdDate, photo.item.createdTime}) == 1 &&
            isRegularFile(photo.path))
            out.push_back(photo);
    return {};
}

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
        if (progress)
            progress(int(rows.size()), int(photos.size()));
    }
    if (rows.empty())
        return {};
    Documents documents(file);
    file.begin();
    if (errorCode() != ErrorCode::None)
        return QStringLiteral("The photos could not be kept with %1: %2.")
            .arg(QDir::toNativeSeparators(file.name()), errorTextWithReason());
    QString failure;
    for (Document& d : rows) {
        std::vector<Document> present;
        failure = documents.list(d.item, present);
        const auto same = std::find_if(present.begin(), present.end(),
                                       [&](const Document& p) { return p.hash == d.hash; });
        if (failure.isEmpty())
            failure = same != present.end() ? documents.setMainPhoto(d.item, same->id)
                                            : documents.insert(d);
        if (!failure.isEmpty())
            break;
    }
    if (!failure.isEmpty()) {
        file.rollback();
        return failure;
    }
    file.commit();
    if (errorCode() != ErrorCode::None) {
        failure = QStringLiteral("The photos could not be kept with %1: %2.")
                      .arg(QDir::toNativeSeparators(file.name()), errorTextWithReason());
        if (file.isOpen())
            file.rollback();
    }
    return failure;
}

QString copyPhotoPathsTo(const QString& fromItemFile, const QString& toItemFile) {
    std::vector<PhotoPathFile> photos;
    if (const QString failure = photoPathFiles(fromItemFile, photos);
        !failure.isEmpty() || photos.empty())
        return failure;
    KeyedFile copy(itemFileDeclaration());
    copy.setName(toItemFile);
    copy.open();
    if (errorCode() != ErrorCode::None)
        return QStringLiteral("%1 could not be opened: %2.")
            .arg(QDir::toNativeSeparators(toItemFile), errorTextWithReason());
    const QString failure = keepPhotoPaths(copy, toItemFile, photos);
    copy.close();
    return failure;
}
