#include "keyedfilebackup.h"

#include "keyedfileparts.h"
#include "replacefile.h"
#include "sqliteconnection.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Large reads and writes: the file is read once from its start to its end.
constexpr sqlite3_int64 chunkSize = 4 << 20;
constexpr int headerSize = 100;

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// Whether the bytes copied are the whole of a file in the storage engine's format: its
// header's page count times its page size. A file kept with a write-ahead log has pages in
// the log that its bytes lack.
bool wholeCopy(const unsigned char* header, sqlite3_int64 size) {
    if (size < headerSize || std::memcmp(header, "SQLite format 3", 16) != 0)
        return false;
    if (header[18] != 1 || header[19] != 1)
        return false;
    // A page size of 65536 is kept as 1.
    const std::uint32_t kept = bigEndian(header + 16, 2);
    const std::uint32_t pageSize = kept == 1 ? 65536 : kept;
    if (pageSize < 512)
        return false;
    // The page count is kept only where the change counter says it is valid.
    if (bigEndian(header + 24, 4) != bigEndian(header + 92, 4))
        return size % pageSize == 0;
    return sqlite3_int64(bigEndian(header + 28, 4)) * pageSize == size;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            setErrnoError(written < 0 ? errno : ENOSPC);
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// The copy goes to the disk while it is written, and its pages leave the cache once there:
// a copy needs no fresh memory for each of its pages, pushes nothing else out of the cache,
// and the sync at its end has little left to wait for.
bool writtenBack(int fd, sqlite3_int64 offset, sqlite3_int64 amount) {
    const sqlite3_int64 behind = offset - 2 * chunkSize;
    const bool ok =
        ::sync_file_range(fd, offset, amount, SYNC_FILE_RANGE_WRITE) == 0 &&
        (behind < 0 || ::sync_file_range(fd, behind, chunkSize,
                                         SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                             SYNC_FILE_RANGE_WAIT_AFTER) == 0);
    // A failed write-back is told here: the sync at the end may not see it again.
    if (!ok) {
        setErrnoError(errno);
        return false;
    }
    if (behind >= 0)
        ::posix_fadvise(fd, behind, chunkSize, POSIX_FADV_DONTNEED);
    return true;
}

void setReadError(int rc, const QString& source) {
    setFileSystemError(
        QStringLiteral("%1 could not be read: %2")
            .arg(QDir::toNativeSeparators(source), QString::fromUtf8(sqlite3_errstr(rc))),
        QString::number(rc));
}

// Copies the bytes of the file the connection reads, holding the shared lock of a read
// transaction: no connection can write the file until it ends. The bytes are read through
// the connection's own file; a descriptor of the file opened and closed here would drop
// every lock the process holds on it.
bool copyBytesTo(sqlite3* source, int fd, const QString& sourceName) {
    sqlite3_file* file = nullptr;
    int rc = sqlite3_file_control(source, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    sqlite3_int64 size = 0;
    if (rc == SQLITE_OK)
        rc = file->pMethods->xFileSize(file, &size);
    if (rc != SQLITE_OK) {
        setReadError(rc, sourceName);
        return false;
    }
    std::vector<char> buffer(std::size_t(std::min(size, chunkSize)));
    unsigned char header[headerSize] = {};
    for (sqlite3_int64 offset = 0; offset < size;) {
        const int amount = int(std::min(chunkSize, size - offset));
        rc = file->pMethods->xRead(file, buffer.data(), amount, offset);
        if (rc != SQLITE_OK) {
            setReadError(rc, sourceName);
            return false;
        }
        if (offset == 0)
            std::memcpy(header, buffer.data(), std::size_t(std::min(amount, headerSize)));
        if (!writeAll(fd, buffer.data(), std::size_t(amount)) || !writtenBack(fd, offset, amount))
            return false;
        offset += amount;
    }
    if (!wholeCopy(header, size)) {
        setFileSystemError(QStringLiteral("the copy of %1 is not a whole file")
                               .arg(QDir::toNativeSeparators(sourceName)),
                           QStringLiteral("copy"));
        return false;
    }
    return true;
}

// A read transaction, holding the shared lock of the file: no connection can write it until
// the transaction ends. Read through a mapping, a failing disk would end the process rather
// than the read.
constexpr const char* beginReading =
    "PRAGMA mmap_size = 0; BEGIN; SELECT 1 FROM sqlite_schema LIMIT 1";

bool copyTo(const QString& source, const QString& copy) {
    sqlite3* db = nullptr;
    int rc = openConnection(source, SQLITE_OPEN_READONLY, &db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, beginReading, nullptr, nullptr, nullptr);
    bool copied = false;
    if (rc != SQLITE_OK) {
        setSqliteError(rc, db, source);
    } else {
        const int fd = ::open(QFile::encodeName(copy).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            setErrnoError(errno);
        copied = fd >= 0 && copyBytesTo(db, fd, source);
        if (fd >= 0 && ::close(fd) != 0 && copied) {
            setErrnoError(errno);
            copied = false;
        }
    }
    const KeptError outcome;
    sqlite3_close_v2(db);
    outcome.restore();
    return copied;
}
bool readAll(int fd, char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t read = ::pread(fd, data, size, offset);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return false;
        data += read;
        size -= std::size_t(read);
        offset += read;
    }
    return true;
}

// Whether the bytes of the file the connection reads are those of other. The headers go
// first: their change counters and page counts differ whenever the file was written in
// between, so that only an unchanged file is read whole.
bool holdsBytes(sqlite3* source, int other) {
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    struct stat otherStat {};
    if (sqlite3_file_control(source, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file->pMethods->xFileSize(file, &size) != SQLITE_OK || ::fstat(other, &otherStat) != 0 ||
        otherStat.st_size != size)
        return false;
    ::posix_fadvise(other, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::vector<char> mine(std::size_t(std::min(size, chunkSize)));
    std::vector<char> theirs(mine.size());
    for (sqlite3_int64 offset = 0; offset < size;) {
        const int amount = int(std::min(offset == 0 ? headerSize : chunkSize, size - offset));
        if (file->pMethods->xRead(file, mine.data(), amount, offset) != SQLITE_OK ||
            !readAll(other, theirs.data(), std::size_t(amount), off_t(offset)) ||
            std::memcmp(mine.data(), theirs.data(), std::size_t(amount)) != 0)
            return false;
        // Read once: other's pages push nothing else out of the cache.
        ::posix_fadvise(other, offset, amount, POSIX_FADV_DONTNEED);
        offset += amount;
    }
    return true;
}
} // namespace

bool backUpKeyedFile(const QString& source, const QString& target) {
    const QString copy = reserveNameBeside(target);
    if (copy.isEmpty())
        return false;
    if (!copyTo(source, copy)) {
        QFile::remove(copy);
        return false;
    }
    return replaceFileWith(target, copy);
}

bool holdsBytesOf(const QString& source, const QString& other) {
    sqlite3* db = nullptr;
    bool same = openConnection(source, SQLITE_OPEN_READONLY, &db) == SQLITE_OK &&
                sqlite3_exec(db, beginReading, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (same) {
        const int fd = ::open(QFile::encodeName(other).constData(), O_RDONLY | O_CLOEXEC);
        same = fd >= 0 && holdsBytes(db, fd);
        if (fd >= 0)
            ::close(fd);
    }
    sqlite3_close_v2(db);
    return same;
}
