#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Zip archives of stored entries only: photos and documents are compressed already, and
// an archive that never inflates cannot be a decompression bomb. No entry is larger than
// 4 GB, nor the archive.

// Writes entries one after the other into an open file, each streamed in chunks.
class StoredZipWriter {
public:
    explicit StoredZipWriter(QFile& out) : out_(out) {}
    // Copies in to the next entry; false when reading or writing failed. onChunk, when
    // given, sees each chunk as it passes.
    bool add(const QString& name, QIODevice& in,
             const std::function<void(const char*, qint64)>& onChunk = {});
    bool addBytes(const QString& name, const QByteArray& bytes);
    // Writes the central directory; false when writing failed.
    bool finish();

private:
    struct Entry {
        QByteArray name;
        std::uint32_t crc = 0;
        std::uint32_t size = 0;
        std::uint32_t offset = 0;
    };
    QFile& out_;
    std::vector<Entry> entries_;
};

// Reads the directory of an archive; every entry found lies whole inside the file.
class StoredZipReader {
public:
    struct Entry {
        QString name;
        std::uint32_t crc = 0;
        qint64 size = 0;
        qint64 dataOffset = 0;
    };
    explicit StoredZipReader(QFile& in) : in_(in) {}
    // Empty when the directory was read; else what is wrong, naming the entry.
    QString readDirectory();
    const std::vector<Entry>& entries() const { return entries_; }
    // Streams an entry to onChunk, checking its CRC; empty when it went well.
    QString read(const Entry& entry, const std::function<bool(const char*, qint64)>& onChunk);

private:
    QFile& in_;
    std::vector<Entry> entries_;
};
