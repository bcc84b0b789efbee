/*
 * Writes and reads zip archives whose entries are stored uncompressed, with 32-bit sizes and
 * offsets. The writer puts down a header and the data for an entry and remembers it in entries_;
 * finish() turns that list into the directory, so it comes after the last add. The reader starts
 * from the file's end: readDirectory() finds the directory and checks where the data lies, and
 * read() then streams an entry while summing it. Each moves its device's position as it goes.
 */
#include "storedzip.h"

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>
#include <zlib.h>

namespace {
// Bounds the memory a large entry takes and keeps a chunk's length within zlib's uInt.
constexpr qint64 chunkBytes = 1024 * 1024;
constexpr std::uint32_t localSignature = 0x04034b50;
constexpr std::uint32_t centralSignature = 0x02014b50;
constexpr std::uint32_t endSignature = 0x06054b50;
// The largest value the format's 32-bit size and offset fields can hold.
constexpr qint64 largestArchive = 0xffffffffLL;
// Names in UTF-8, as bit 11 says.
constexpr std::uint16_t utf8Flag = 0x0800;

void put16(QByteArray& b, std::uint16_t v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray& b, std::uint32_t v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

// Little-endian numbers at an offset the caller has checked to lie inside the bytes.
std::uint32_t littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t v = 0;
    // From the last byte down: the bytes 50 4b 03 04 give 0x04034b50.
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(bytes.at(at + i));
    return v;
}

std::uint16_t get16(const QByteArray& bytes, qsizetype at) {
    return std::uint16_t(littleEndian(bytes, at, 2));
}

std::uint32_t get32(const QByteArray& bytes, qsizetype at) {
    return littleEndian(bytes, at, 4);
}

// Takes 30 bytes plus the name whatever crc and size are, so add() can write it over an earlier
// one without moving the data.
QByteArray localHeader(const QByteArray& name, std::uint32_t crc, std::uint32_t size) {
    QByteArray h;
    put32(h, localSignature);
    put16(h, 10);       // version needed
    put16(h, utf8Flag); // flags
    put16(h, 0);        // stored
    put16(h, 0);        // time
    put16(h, 0x21);     // date: 1 January 1980
    put32(h, crc);
    put32(h, size);
    put32(h, size);
    put16(h, std::uint16_t(name.size()));
    put16(h, 0);
    h.append(name);
    return h;
}
} // namespace

// When it fails, the entry is not listed, but what was already written stays in out_.
bool StoredZipWriter::add(const QString& name, QIODevice& in,
                          const std::function<void(const char*, qint64)>& onChunk) {
    Entry e;
    e.name = name.toUtf8();
    const qint64 start = out_.pos();
    if (start > largestArchive)
        return false;
    e.offset = std::uint32_t(start);
    // Holds the place: check sum and size are known only after the data has been read.
    if (out_.write(localHeader(e.name, 0, 0)) < 0)
        return false;
    uLong crc = crc32(0, nullptr, 0);
    qint64 size = 0;
    QByteArray chunk(chunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunkBytes);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        size += n;
        // Checked as the data comes, before size is narrowed to 32 bits.
        if (size > largestArchive || out_.write(chunk.constData(), n) != n)
            return false;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(n));
        if (onChunk)
            onChunk(chunk.constData(), n);
    }
    e.crc = std::uint32_t(crc);
    e.size = std::uint32_t(size);
    // The header is written again with what the data turned out to be.
    const qint64 end = out_.pos();
    // The seek back to end matters: the next entry takes its offset from the current position.
    if (!out_.seek(start) || out_.write(localHeader(e.name, e.crc, e.size)) < 0 || !out_.seek(end))
        return false;
    entries_.push_back(e);
    return true;
}

bool StoredZipWriter::addBytes(const QString& name, const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return add(name, buffer);
}

bool StoredZipWriter::finish() {
    const qint64 directoryStart = out_.pos();
    QByteArray d;
    for (const Entry& e : entries_) {
        put32(d, centralSignature);
        put16(d, 20); // made by
        put16(d, 10); // needed
        put16(d, utf8Flag);
        put16(d, 0);
        put16(d, 0);
        put16(d, 0x21);
        put32(d, e.crc);
        put32(d, e.size);
        put32(d, e.size);
        put16(d, std::uint16_t(e.name.size()));
        put16(d, 0); // extra
        put16(d, 0); // comment
        put16(d, 0); // disk
        put16(d, 0); // internal attributes
        put32(d, 0); // external attributes
        put32(d, e.offset);
        d.append(e.name);
    }
    // The entry count has only 16 bits. The check precedes the write, so a refused directory
    // leaves nothing of itself in out_.
    if (entries_.size() > 0xffff || directoryStart + d.size() > largestArchive)
        return false;
    const std::uint32_t directorySize = std::uint32_t(d.size());
    put32(d, endSignature);
    put16(d, 0);
    put16(d, 0);
    // The count goes in twice, as entries on this disk and entries in all; the archive is a single
    // disk.
    put16(d, std::uint16_t(entries_.size()));
    put16(d, std::uint16_t(entries_.size()));
    put32(d, directorySize);
    put32(d, std::uint32_t(directoryStart));
    put16(d, 0);
    return out_.write(d) == d.size();
}

// Returns the reason of a failure. entries_ then still holds those accepted before it.
QString StoredZipReader::readDirectory() {
    entries_.clear();
    const qint64 fileSize = in_.size();
    // The end record is 22 bytes, followed by a comment of at most 65535, so it starts within the
    // last 65557 bytes.
    const qint64 tail = std::min<qint64>(fileSize, 22 + 0xffff);
    if (tail < 22 || !in_.seek(fileSize - tail))
        return QStringLiteral("it is no zip archive");
    const QByteArray end = in_.read(tail);
    qsizetype at = end.size() - 22;
    // Searched backwards, so the last signature in the file wins.
    while (at >= 0 && get32(end, at) != endSignature)
        --at;
    if (at < 0)
        return QStringLiteral("it is no zip archive");
    const int count = get16(end, at + 10);
    const qint64 directorySize = get32(end, at + 12);
    const qint64 directoryStart = get32(end, at + 16);
    // fileSize - tail + at is the end record's place in the file: with 1000 bytes and no comment,
    // 1000 - 1000 + 978 = 978, and the directory must end by there. This also bounds the read
    // below by the file's size.
    if (get16(end, at + 4) != 0 || directoryStart + directorySize > fileSize - tail + at)
        return QStringLiteral("its directory is damaged");
    if (!in_.seek(directoryStart))
        return QStringLiteral("its directory cannot be read");
    const QByteArray d = in_.read(directorySize);
    if (d.size() != directorySize)
        return QStringLiteral("its directory cannot be read");
    qsizetype p = 0;
    for (int i = 0; i < count; ++i) {
        // The length is tested first, since get32 and the reads below need all 46 fixed bytes
        // present.
        if (p + 46 > d.size() || get32(d, p) != centralSignature)
            return QStringLiteral("its directory is damaged");
        const std::uint16_t flags = get16(d, p + 8);
        const std::uint16_t method = get16(d, p + 10);
        Entry entry;
        entry.crc = get32(d, p + 16);
        const qint64 packed = get32(d, p + 20);
        entry.size = get32(d, p + 24);
        const int nameLength = get16(d, p + 28);
        // Extra field and comment are stepped over with the name; leaving them out would put p in
        // the middle of a record.
        const int skip = nameLength + get16(d, p + 30) + get16(d, p + 32);
        const qint64 offset = get32(d, p + 42);
        if (p + 46 + skip > d.size())
            return QStringLiteral("its directory is damaged");
        entry.name = QString::fromUtf8(d.mid(p + 46, nameLength));
        p += 46 + skip;
        // Method 0 is stored and flag bit 0 means encrypted. Stored data has equal packed and full
        // sizes.
        if (method != 0 || (flags & 0x0001) || packed != entry.size)
            return QStringLiteral("the entry %1 is compressed or encrypted").arg(entry.name);
        // The local header, and the data after it, must lie inside the file.
        if (!in_.seek(offset))
            return QStringLiteral("the entry %1 lies outside the archive").arg(entry.name);
        const QByteArray local = in_.read(30);
        if (local.size() != 30 || get32(local, 0) != localSignature)
            return QStringLiteral("the entry %1 is damaged").arg(entry.name);
        // Uses the lengths in the local header, as its extra field may differ from the
        // directory's. At offset 0, an 8-byte name and no extra field put the data at 38.
        entry.dataOffset = offset + 30 + get16(local, 26) + get16(local, 28);
        // Data must end where the directory starts or earlier.
        if (entry.dataOffset + entry.size > directoryStart)
            return QStringLiteral("the entry %1 lies outside the archive").arg(entry.name);
        entries_.push_back(entry);
    }
    return {};
}

// onChunk gets the data before the check sum is known, so what it stored counts only once read()
// has returned without a failure. It must be set, unlike the writer's.
QString StoredZipReader::read(const Entry& entry,
                              const std::function<bool(const char*, qint64)>& onChunk) {
    if (!in_.seek(entry.dataOffset))
        return QStringLiteral("the entry %1 cannot be read").arg(entry.name);
    uLong crc = crc32(0, nullptr, 0);
    QByteArray chunk(chunkBytes, Qt::Uninitialized);
    for (qint64 left = entry.size; left > 0;) {
        // Never asks for more than is left, so the next entry's bytes stay out.
        const qint64 n = in_.read(chunk.data(), std::min(left, chunkBytes));
        // Zero is a failure too: the file ended early, and left would never reach 0.
        if (n <= 0)
            return QStringLiteral("the entry %1 cannot be read").arg(entry.name);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(n));
        if (!onChunk(chunk.constData(), n))
            return QStringLiteral("the entry %1 could not be written out").arg(entry.name);
        left -= n;
    }
    if (std::uint32_t(crc) != entry.crc)
        return QStringLiteral("the entry %1 is damaged (its check sum differs)").arg(entry.name);
    return {};
}
