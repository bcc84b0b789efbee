/*
 * Keeps the documents of an item file as files named by the SHA-256 of their contents, in a folder
 * beside it. keepInFolder does the storing for both keepDocumentFile and copyStoredFile: it copies
 * the source to a temporary file, hashing it on the way, and only then puts it under its name.
 * Since the name tells the contents, hashOfFile can check a stored file at any time, and equal
 * documents take up one file. Failures come back as text for the user, an empty text meaning
 * success.
 */
#include "documents.h"

#include "platform/errorstate.h"
#include "platform/replacefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>

namespace {
constexpr qint64 chunkBytes = 1024 * 1024;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// stat follows links, so a link to a file passes, while a folder, a pipe or a device does not.
// Tested before opening, since opening a pipe for reading can wait for a writer without end.
bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Copies in to out in chunks, hashing what passes, up to the largest document: so much
// memory whatever the size.
struct Copied {
    // Set only when the copy reached the end of the input; after any of the failures below it
    // stays empty.
    QString hash;
    std::int64_t size = 0;
    bool tooLarge = false;
    bool readFailed = false;
    bool writeFailed = false;
    int writeError = 0; // the system's error number of the write that failed
};

// out may be null, to hash without writing. A file of 2.5 MB typically passes as 1048576, 1048576
// and 524288 bytes, onBytes hearing each; the next read gives 0 and ends the loop. An empty file
// ends it at once with size 0 and the hash of no bytes, which is no failure.
Copied copyHashing(QFile& in, QIODevice* out, const std::function<void(std::int64_t)>& onBytes) {
    Copied copied;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray chunk(chunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunkBytes);
        if (n < 0) {
            copied.readFailed = true;
            return copied;
        }
        if (n == 0)
            break;
        copied.size += n;
        // Counts the bytes really read, as the file may grow during the copy. The test comes
        // before the write, so no more than the limit is ever written.
        if (copied.size > largestDocumentBytes) {
            copied.tooLarge = true;
            return copied;
        }
        hash.addData(QByteArrayView(chunk.constData(), n));
        if (out && out->write(chunk.constData(), n) != n) {
            copied.writeFailed = true;
            // Taken at once, since later calls may change errno.
            copied.writeError = errno;
            return copied;
        }
        if (onBytes)
            onBytes(n);
    }
    copied.hash = QString::fromLatin1(hash.result().toHex());
    return copied;
}

QString tooLargeText(const QString& path) {
    return QStringLiteral("%1 is larger than %2 MB and was not added. Documents of up to %2 MB "
                          "can be kept; add a smaller copy of it.")
        .arg(shown(path))
        .arg(largestDocumentBytes / (1024 * 1024));
}

// Both texts go in with a single call of arg, so a percent sign in the folder's name is not taken
// for a place to fill.
QString unwritableText(const QString& folder, const QString& reason) {
    return QStringLiteral("The document could not be written to %1: %2. Make room on the disk "
                          "or allow writing there, then try again.")
        .arg(shown(folder), reason);
}

// Copies source into the documents folder of the item file under its hash, unless a whole
// file of that hash is there already. expected, when given, is the hash source must have.
KeptFile keepInFolder(const QString& itemFileName, const QString& source,
                      const std::function<void(std::int64_t)>& onBytes,
                      const QString& expected = {}) {
    KeptFile kept;
    const QString folder = documentFolderOf(itemFileName);
    QFile in(source);
    if (!isRegularFile(source) || !in.open(QIODevice::ReadOnly)) {
        kept.failure =
            QStringLiteral("%1 could not be read: %2. Check that it is there and "
                           "that you may read it, then try again.")
                .arg(shown(source), !QFileInfo::exists(source) ? QStringLiteral("it is not there")
                                    : !isRegularFile(source)   ? QStringLiteral("it is not a file")
                                                               : in.errorString());
        return kept;
    }
    // Spares copying a file already known to be too large; copyHashing tests again while it reads.
    if (in.size() > largestDocumentBytes) {
        kept.failure = tooLargeText(source);
        return kept;
    }
    if (!QDir().mkpath(folder)) {
        kept.failure = unwritableText(folder, QStringLiteral("the folder could not be made"));
        return kept;
    }
    // Made in the documents folder itself, so that giving it its final name does not cross file
    // systems. Its destructor removes it on each return before setAutoRemove(false).
    QTemporaryFile out(QDir(folder).filePath(QStringLiteral(".new-XXXXXX")));
    if (!out.open()) {
        kept.failure = unwritableText(folder, out.errorString());
        return kept;
    }
    const Copied copied = copyHashing(in, &out, onBytes);
    // The order matters: flush runs only when nothing failed before it, and buffered bytes may
    // meet a full disk only there. The error number is then errno, otherwise the one copyHashing
    // saved. The hash is compared last, on a copy known to be complete.
    if (copied.tooLarge)
        kept.failure = tooLargeText(source);
    else if (copied.readFailed)
        kept.failure = QStringLiteral("%1 could not be read: %2. Try again.")
                           .arg(shown(source), in.errorString());
    else if (copied.writeFailed || !out.flush())
        kept.failure =
            unwritableText(folder, isNoRoomErrno(copied.writeFailed ? copied.writeError : errno)
                                       ? QStringLiteral("the disk is full")
                                       : out.errorString());
    else if (!expected.isEmpty() && copied.hash != expected)
        kept.failure = QStringLiteral("%1 does not hold what was stored: its contents have "
                                      "changed. Restore it from a backup.")
                           .arg(shown(source));
    if (!kept.failure.isEmpty())
        return kept;
    // Filled in before the file is in place: a failed replacement below returns a hash and a size
    // along with its failure, so callers must look at failure first.
    kept.hash = copied.hash;
    kept.size = copied.size;
    const QString target = QDir(folder).filePath(kept.hash);
    // Stored once: a whole file of the hash stays; a changed one is replaced.
    if (hashOfFile(target) == kept.hash)
        return kept;
    out.setAutoRemove(false);
    out.close();
    if (!replaceFileWith(target, out.fileName()))
        kept.failure = unwritableText(folder, errorTextWithReason());
    return kept;
}
} // namespace

// Reads the whole file each time. A file that is missing, unreadable, over the limit or no regular
// file gives an empty text, which equals no document's hash.
QString hashOfFile(const QString& path) {
    QFile file(path);
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly))
        return {};
    const Copied read = copyHashing(file, nullptr, {});
    return read.readFailed || read.tooLarge ? QString() : read.hash;
}

// Only the last suffix goes: Garage.trv gives Garage.files, and Garage 2.1.trv gives Garage
// 2.1.files.
QString documentFolderOf(const QString& itemFileName) {
    const QFileInfo info(itemFileName);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".files"));
}

// 64 is the 32 bytes of a SHA-256 in hexadecimal. Capitals are refused, as toHex writes small
// letters and hashes are compared as text. No separator or dot passes, so a hash cannot lead out
// of the documents folder.
bool isDocumentHash(const QString& text) {
    if (text.size() != 64)
        return false;
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

QString storedFileOf(const QString& itemFileName, const QString& hash) {
    // A hash read from a file is outside input: only a hash ever names a stored file.
    if (!isDocumentHash(hash))
        return {};
    return QDir(documentFolderOf(itemFileName)).filePath(hash);
}

KeptFile keepDocumentFile(const QString& itemFileName, const QString& source,
                          const std::function<void(std::int64_t bytes)>& onBytes) {
    return keepInFolder(itemFileName, source, onBytes);
}

QString copyStoredFile(const QString& fromItemFile, const QString& toItemFile,
                       const QString& hash) {
    const QString source = storedFileOf(fromItemFile, hash);
    if (source.isEmpty())
        return QStringLiteral("%1 names a document by \"%2\", which is no document's hash.")
            .arg(shown(fromItemFile), hash);
    const QString target = storedFileOf(toItemFile, hash);
    // A whole copy at the target ends the work without touching the source, which may then even be
    // missing.
    if (hashOfFile(target) == hash)
        return {};
    // With the hash passed as expected, a source that has changed is refused; without it, the file
    // would be stored under the hash of its new contents.
    return keepInFolder(toItemFile, source, {}, hash).failure;
}

// The checks run from cheap to costly: the form of the hash, the presence of the file, then its
// whole contents.
QString checkStoredFile(const QString& itemFileName, const Document& document) {
    const QString path = storedFileOf(itemFileName, document.hash);
    const QString folder = shown(documentFolderOf(itemFileName));
    if (path.isEmpty())
        return QStringLiteral("The document \"%1\" names no stored file in %2: the item file "
                              "has been changed. Restore it from a backup.")
            .arg(document.fileName, shown(itemFileName));
    if (!QFileInfo::exists(path))
        return QStringLiteral("The document \"%1\" is missing: %2 is not in %3. Put the folder "
                              "%3 back beside the item file, or restore it from a backup.")
            .arg(document.fileName, document.hash, folder);
    if (hashOfFile(path) != document.hash)
        return QStringLiteral("The document \"%1\" has changed: %2 in %3 no longer holds what "
                              "was added. Restore the folder %3 from a backup.")
            .arg(document.fileName, document.hash, folder);
    return {};
}
