#include "backups.h"

#include "documents.h"
#include "fieldnames.h"
#include "itemfile.h"
#include "photopaths.h"
#include "platform/keyedfilebackup.h"
#include "platform/replacefile.h"
#include "platform/settings.h"
#include "platform/stdtime.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <fcntl.h>
#include <future>
#include <unistd.h>

namespace {
// Used both to write a copy's name and to read it back; the digits pattern in backupsOf has the
// same shape, so the two must change together.
const QString stampFormat = QStringLiteral("yyyy-MM-dd HH-mm");

// Only the last suffix is dropped: "My.Garage.trv" gives "My.Garage".
QString baseNameOf(const QString& itemFile) {
    return QFileInfo(itemFile).completeBaseName();
}

// The first copy of a minute carries no number and backupsOf reads that as sequence 1; the second
// becomes "Garage 2026-12-21 09-30 (2).trv".
QString copyName(const QString& itemFile, const QDateTime& taken, int sequence) {
    QString name = baseNameOf(itemFile) + QLatin1Char(' ') + taken.toString(stampFormat);
    if (sequence > 1)
        name += QStringLiteral(" (%1)").arg(sequence);
    return name + QStringLiteral(".trv");
}

// The sequence is compared as a number, so copy 10 of a minute follows copy 2, which sorting by
// file name would reverse.
bool takenBefore(const BackupCopy& a, const BackupCopy& b) {
    return a.taken != b.taken ? a.taken < b.taken : a.sequence < b.sequence;
}

// Temporary files a backup cut short by a crash left in the folder.
void removeLeftovers(const QString& itemFile) {
    QDir folder(backupFolderOf(itemFile));
    // The names begin with a dot, which makes them hidden files; without QDir::Hidden the listing
    // would pass over them.
    const QString pattern = QStringLiteral(".") + baseNameOf(itemFile) + QStringLiteral(" *.new-*");
    for (const QString& left : folder.entryList({pattern}, QDir::Files | QDir::Hidden))
        folder.remove(left);
}

// The documents of every copy are kept once, in a store of the backup folder's own, named
// as an item file in that folder would name its store: Garage.backups/Garage.files/.
QString documentStoreItemFile(const QString& backupFolder) {
    // The folder's name must end in ".backups": "Garage.backups" loses its last 8 characters and
    // gives Garage.backups/Garage.trv. No file of that name is needed, as the path serves only to
    // derive the store's folder.
    QString base = QFileInfo(backupFolder).fileName();
    base.chop(int(QStringLiteral(".backups").size()));
    return QDir(backupFolder).filePath(base + QStringLiteral(".trv"));
}

// The hashes of the documents the item file names; false, with the error state set, when
// they cannot be read.
bool hashesOf(const QString& itemFile, QStringList& hashes) {
    KeyedFile file(itemFileDeclaration());
    file.setName(itemFile);
    // Only the hashes are read: the caller has checked the pages, or the copy checks them.
    if (!file.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone))
        return false;
    const QString failure = Documents(file).referencedHashes(hashes);
    file.close();
    if (!failure.isEmpty())
        setFileSystemError(failure, QString());
    return failure.isEmpty();
}

// Syncing a directory makes the names in it durable, which syncing a file's contents does not
// promise.
bool folderSynced(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Puts each document of the hashes that the store lacks into it: a hard link to the item
// file's own, or a checked copy where a link cannot be made. One missing from the item
// file's store too can be kept by no backup.
bool storeDocuments(const QString& itemFile, const QStringList& hashes) {
    const QString store = documentStoreItemFile(backupFolderOf(itemFile));
    bool linked = false;
    for (const QString& hash : hashes) {
        const QString target = storedFileOf(store, hash);
        const QString source = storedFileOf(itemFile, hash);
        // Skips a name that is no document hash, a document already stored, and one whose source
        // is gone; none of these fails the backup.
        if (target.isEmpty() || QFileInfo::exists(target) || !QFileInfo::exists(source))
            continue;
        if (!QDir().mkpath(documentFolderOf(store))) {
            setError(ErrorCode::AccessDenied);
            return false;
        }
        // A link takes no room for a second copy, and the contents stay reachable here after the
        // item file's own name for them is deleted. It fails across file systems, for one, and
        // then the document is copied.
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) ==
            0) {
            linked = true;
            continue;
        }
        const QString failure = copyStoredFile(itemFile, store, hash);
        if (!failure.isEmpty()) {
            setFileSystemError(failure, QString());
            return false;
        }
    }
    // One sync after the loop covers all the links made in it, and it comes before the caller
    // writes the copy that relies on them.
    if (linked && !folderSynced(documentFolderOf(store))) {
        setFileSystemError(QStringLiteral("the folder %1 could not be synced")
                               .arg(QDir::toNativeSeparators(documentFolderOf(store))),
                           QString());
        return false;
    }
    return true;
}

// Whether the item file is of this program's version: the copy of an older one is kept as
// it is, never upgraded.
bool isOfCurrentVersion(const QString& itemFile) {
    KeyedFile file(itemFileDeclaration());
    file.setName(itemFile);
    const bool current =
        file.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone).ok() &&
        file.version() == itemFileDeclaration().currentVersion();
    file.close();
    clearError();
    return current;
}

// Copies the item file to copy with the pictures its items show from their photo paths as
// their main photos, kept in the backups' store: made beside, then given its name.
bool backUpWithPhotos(const QString& itemFile, const QString& copy,
                      const std::vector<PhotoPathFile>& photos) {
    const QFileInfo info(copy);
    const QString beside = info.absoluteDir().filePath(
        QStringLiteral(".") + info.completeBaseName() + QStringLiteral(".new-photos"));
    if (!backUpKeyedFile(itemFile, beside))
        return false;
    KeyedFile file(itemFileDeclaration());
    file.setName(beside);
    const Result opened = file.open();
    const QString failure =
        opened ? keepPhotoPaths(file, documentStoreItemFile(info.absolutePath()), photos)
               : QStringLiteral("%1 could not be written: %2")
                     .arg(QDir::toNativeSeparators(copy), opened.message());
    file.close();
    if (!failure.isEmpty()) {
        QFile::remove(beside);
        setFileSystemError(failure, QString());
        return false;
    }
    return replaceFileWith(copy, beside);
}

// Documents no copy names any more go; while a copy cannot be read, none do.
void removeUnreferencedDocuments(const QString& itemFile) {
    QSet<QString> named;
    for (const BackupCopy& c : backupsOf(itemFile)) {
        QStringList hashes;
        if (!hashesOf(c.path, hashes))
            return;
        for (const QString& hash : hashes)
            named.insert(hash);
    }
    QDir store(documentFolderOf(documentStoreItemFile(backupFolderOf(itemFile))));
    // Only files named like a hash are candidates; anything else in the folder stays.
    for (const QString& file : store.entryList(QDir::Files))
        if (isDocumentHash(file) && !named.contains(file))
            store.remove(file);
}

void removeAgedCopies(const QString& itemFile, const BackupLoad& load, int months) {
    const std::vector<BackupCopy> copies = backupsOf(itemFile);
    const std::vector<bool> kept = keptGenerations(copies, load, StdTime::now(), months);
    for (std::size_t i = 0; i < copies.size(); ++i)
        if (!kept[i])
            QFile::remove(copies[i].path);
    removeUnreferencedDocuments(itemFile);
}

} // namespace

QString takenText(const BackupCopy& copy) {
    QString text = copy.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (copy.sequence > 1)
        text += QStringLiteral(" (%1)").arg(copy.sequence);
    return text;
}

QString totalValueText(Amount total) {
    return total.isZero() ? QStringLiteral("0.00") : total.toCurrencyText();
}

QString backupFolderOf(const QString& itemFile) {
    const QFileInfo info(itemFile);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".backups"));
}

// The base name is escaped, so one such as "Garage (old)" is matched literally. Group 1 is the
// time stamp and group 2 the sequence, absent for the first copy of a minute. A folder that does
// not exist lists no files and so gives an empty result.
std::vector<BackupCopy> backupsOf(const QString& itemFile) {
    const QRegularExpression name(QStringLiteral("^%1 (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d)"
                                                 "(?: \\((\\d+)\\))?\\.trv$")
                                      .arg(QRegularExpression::escape(baseNameOf(itemFile))));
    const QDir folder(backupFolderOf(itemFile));
    std::vector<BackupCopy> copies;
    for (const QString& file : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch())
            continue;
        BackupCopy copy{folder.filePath(file),
                        QDateTime::fromString(match.captured(1), stampFormat),
                        match.hasCaptured(2) ? match.captured(2).toInt() : 1};
        // The pattern checks digits only: a name with month 13 matches it but yields no valid
        // time, and is dropped.
        if (copy.taken.isValid())
            copies.push_back(copy);
    }
    std::sort(copies.begin(), copies.end(), takenBefore);
    return copies;
}

int monthsOfBackups(const QString& settingsFile) {
    bool number = false;
    const int months =
        Settings::get(settingsFile, QStringLiteral("Backups"), QStringLiteral("Keep"))
            .toInt(&number);
    return number && months > 0 ? months : 12;
}

bool backedUpToday(const QString& itemFile) {
    const QDate today = StdTime::now().date();
    const std::vector<BackupCopy> copies = backupsOf(itemFile);
    return std::any_of(copies.begin(), copies.end(),
                       [&](const BackupCopy& c) { return c.taken.date() == today; });
}

bool backUpItemFile(const QString& itemFile, int months) {
    BackupLoad load;
    return backUpItemFile(itemFile, load, months);
}

bool backUpItemFile(const QString& itemFile, BackupLoad& load, int months) {
    const QString folder = backupFolderOf(itemFile);
    if (!QDir().mkpath(folder)) {
        setError(ErrorCode::AccessDenied);
        return false;
    }
    removeLeftovers(itemFile);
    const QDateTime now = StdTime::now();
    const QDateTime taken(now.date(), QTime(now.time().hour(), now.time().minute()));
    const std::vector<BackupCopy> before = backupsOf(itemFile);
    int sequence = 1;
    for (const BackupCopy& c : before)
        if (c.taken == taken)
            sequence = std::max(sequence, c.sequence + 1);
    // Whether the file is unchanged since its newest copy is read meanwhile, on a thread of
    // its own: while the photo paths are looked at, the copy comes from the disk.
    const QString newest = before.empty() ? QString() : before.back().path;
    std::future<bool> unchanged = std::async(std::launch::async, [itemFile, newest] {
        return !newest.isEmpty() && holdsBytesOf(itemFile, newest);
    });
    // The documents are in place before the copy that names them.
    QStringList hashes;
    if (!hashesOf(itemFile, hashes) || !storeDocuments(itemFile, hashes))
        return false;
    std::vector<PhotoPathFile> photos;
    if (isOfCurrentVersion(itemFile)) {
        if (const QString failure = photoPathFiles(itemFile, photos); !failure.isEmpty()) {
            setFileSystemError(failure, QString());
            return false;
        }
    }
    const QString copy = QDir(folder).filePath(copyName(itemFile, taken, sequence));
    // A file unchanged since its newest copy keeps only the new one, which says it still
    // held those bytes now. Unchanged, the newest copy is not written again but renamed.
    // The comparison ends before any copy is read, so that their reads never interleave.
    const bool unchangedSinceNewest = unchanged.get();
    bool inNewestsPlace = false;
    if (photos.empty()) {
        inNewestsPlace = unchangedSinceNewest && QFile::rename(newest, copy);
        if (!inNewestsPlace && !backUpKeyedFile(itemFile, copy))
            return false;
    } else {
        if (!backUpWithPhotos(itemFile, copy, photos))
            return false;
        inNewestsPlace = !newest.isEmpty() && holdsBytesOf(copy, newest);
        if (inNewestsPlace)
            QFile::remove(newest);
    }
    if (inNewestsPlace)
        load.taken.replaceInStrings(newest, copy);
    if (!load.taken.contains(copy))
        load.taken << copy;
    if (inNewestsPlace && !folderSynced(folder)) {
        setFileSystemError(QStringLiteral("the folder %1 could not be synced")
                               .arg(QDir::toNativeSeparators(folder)),
                           QString());
        return false;
    }
    removeAgedCopies(itemFile, load, months);
    clearError();
    return true;
}

QString backUpBeforeUpgrade(const QString& itemFile) {
    const QString folder = QDir::toNativeSeparators(backupFolderOf(itemFile));
    // Opened deep in the file's open, it keeps the copies the program's own settings keep.
    if (backUpItemFile(itemFile, monthsOfBackups(QString::fromLatin1(defaultSettingsFile))))
        return QStringLiteral("A copy of it as it was is kept in %1.").arg(folder);
    const QString reason =
        errorCode() == ErrorCode::FileSystemError ? fileErrorText() : errorText();
    clearError();
    return QStringLiteral("No copy of it as it was could be made in %1 (%2).").arg(folder, reason);
}

BackupSummary summarizeBackup(const QString& copy) {
    BackupSummary summary;
    ItemRecord record;
    ItemFile file(record);
    file.setName(copy);
    if (!file.open(OpenMode::ReadOnly | OpenMode::DenyNone))
        return summary;
    file.file().setScanFields({ItemField::Title, ItemField::Value, ItemField::Deleted});
    Result read = file.set();
    if (read)
        read = file.next(); // the header record
    while (read && (read = file.next())) {
        if (record.deleted == 0 && !record.title.isBlank()) {
            ++summary.items;
            summary.totalValue += record.value;
        }
    }
    summary.whole = read.code() == ErrorCode::RecordNotAvailable;
    file.close();
    return summary;
}

// Goes from the newest back and stops at the first whole copy. Each copy tried is read to its end
// or to its first error, so this can take time with large files.
BackupCopy newestWholeBackup(const QString& itemFile) {
    const std::vector<BackupCopy> copies = backupsOf(itemFile);
    for (auto c = copies.rbegin(); c != copies.rend(); ++c)
        if (summarizeBackup(c->path).whole)
            return *c;
    return {};
}

bool restoreBackup(const QString& copy, const QString& newFile, int* documentsRestored) {
    KeyedFile file(itemFileDeclaration());
    file.setName(copy);
    // A damaged copy is refused before anything is written.
    if (!file.open(OpenMode::ReadOnly | OpenMode::DenyNone))
        return false;
    std::vector<Document> documents;
    const QString unread = Documents(file).all(documents);
    file.close();
    if (!unread.isEmpty()) {
        setFileSystemError(unread, QString());
        return false;
    }
    // A document gone from the backups' store is named as the user knows it, before
    // anything is written.
    const QString store = documentStoreItemFile(QFileInfo(copy).absolutePath());
    QSet<QString> hashes;
    QStringList missing;
    for (const Document& d : documents) {
        if (hashes.contains(d.hash))
            continue;
        hashes.insert(d.hash);
        const QString kept = storedFileOf(store, d.hash);
        if (!kept.isEmpty() && !QFileInfo::exists(kept))
            missing << QStringLiteral("\"%1\"").arg(d.fileName);
    }
    if (!missing.isEmpty()) {
        setFileSystemError(
            QStringLiteral("%1 %2 that the backup names %3 missing from %4")
                .arg(missing.size() == 1 ? QStringLiteral("the document")
                                         : QStringLiteral("the documents"),
                     missing.join(QStringLiteral(", ")),
                     missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                     QDir::toNativeSeparators(documentFolderOf(store))),
            QString());
        return false;
    }
    for (const QString& hash : hashes) {
        const QString failure = copyStoredFile(store, newFile, hash);
        if (!failure.isEmpty()) {
            setFileSystemError(failure, QString());
            return false;
        }
    }
    const Result copied = file.copyTo(newFile);
    if (documentsRestored)
        *documentsRestored = int(hashes.size());
    return copied.ok();
}
