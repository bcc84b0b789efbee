/*
 * Opens a TPS file held in memory and serves its tables, records and memos. File::open decrypts
 * the bytes in place if the header is not readable, finds the pages, walks the leaf pages once and
 * builds the tables from what that walk gathered. The walk keeps only the place of each data
 * record and memo part, as page index and ordinal, in sorted lists. record and memo look places up
 * there and unpack the page again through a small cache, so bytes_ and pages_ must stay unchanged
 * after open.
 */
#include "tpsfile.h"

#include "bytereader.h"
#include "ownerkey.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace tps {
namespace {
// The header is full to its end: 0x20 bytes, then 60 starts and 60 ends of 4 bytes each, make 512.
constexpr std::size_t headerSize = 0x200;
constexpr std::size_t rangeCount = 60;
constexpr std::size_t pageAlignment = 0x100;

// Serves both to recognise a plain file and to tell whether a password has decrypted the header.
// The size is tested first, as the other tests read at fixed places.
bool isHeader(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= headerSize && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 &&
           bytes[3] == 0 && std::memcmp(bytes.data() + 14, "tOpS", 4) == 0;
}

// Where a page reference of the header points in the file.
std::uint64_t fileOffset(std::uint32_t reference) {
    // Reference 3 gives 0x300 + 0x200 = 0x500. The value is widened before the shift, since a
    // large 32-bit reference would lose its top bits.
    return (std::uint64_t(reference) << 8) + headerSize;
}

// The caller makes sure that four bytes stand at the given place.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Reads the file straight into the buffer: a copy of the whole file costs as much as the read.
bool readWhole(const QString& path, std::vector<std::uint8_t>& bytes, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    // The one byte beyond the reported size leaves room for the final read that returns 0, so a
    // file of the expected size never makes the buffer double. A file that reports size 0 still
    // starts with room to read into.
    bytes.resize(std::size_t(std::max<qint64>(file.size(), 0)) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qint64 got =
            file.read(reinterpret_cast<char*>(bytes.data() + have), qint64(bytes.size() - have));
        if (got < 0) {
            why = file.errorString();
            return false;
        }
        if (got == 0)
            break;
        have += std::size_t(got);
    }
    bytes.resize(have);
    return true;
}
} // namespace

Result File::read(const QString& path, std::string_view password) {
    std::vector<std::uint8_t> bytes;
    if (QString why; !readWhole(path, bytes, why))
        return {QFileInfo::exists(path) ? ErrorCode::FileSystemError : ErrorCode::FileNotFound,
                QStringLiteral("%1 could not be read: %2").arg(path, why), path};
    const Result opened = open(std::move(bytes), password);
    // open knows no path, so its two failures are worded again here with the file's name; a
    // success passes through as it is.
    if (opened.code() == ErrorCode::InvalidDataFile)
        return {
            opened.code(),
            QStringLiteral("%1 is no TPS file, or it is protected by an owner password.").arg(path),
            path};
    if (opened.code() == ErrorCode::AccessDenied)
        return {opened.code(), QStringLiteral("The owner password does not open %1.").arg(path),
                path};
    return opened;
}

Result File::open(std::vector<std::uint8_t> bytes, std::string_view password) {
    *this = File();
    // The object was reset just before, so no table, place or cached page of an earlier file
    // survives, even when this one is refused.
    bytes_ = std::move(bytes);
    // The password is looked at only when the header does not read as it stands; a plain file
    // opens whatever password is given.
    if (!isHeader(bytes_)) {
        if (password.empty() || bytes_.size() < headerSize)
            return {ErrorCode::InvalidDataFile,
                    QStringLiteral("No TPS file, or one protected by an owner password.")};
        if (!decryptWith(password))
            return {ErrorCode::AccessDenied,
                    QStringLiteral("The owner password does not open the file.")};
        encrypted_ = true;
    }
    const auto counters = std::span(bytes_).subspan(20, 8);
    // The two counters differ in byte order: the first is big-endian, the second little-endian.
    ByteReader header(counters);
    lastIssuedRow_ = header.be32();
    changes_ = header.le32();
    Scan scan;
    std::vector<DamagedPage> damagedHeaders;
    // The order matters: readPages needs the sorted pages_, buildTables needs the fragments and
    // the sorted data_ from readPages, and the numbering needs the pages that failed in readPages
    // as well as those with a damaged header.
    findPages(damagedHeaders);
    readPages(scan);
    buildTables(scan);
    numberDamagedPages(std::move(damagedHeaders));
    return {};
}

// Tries the key on a copy of the header, so a wrong password leaves bytes_ as it was.
bool File::decryptWith(std::string_view password) {
    const OwnerKey key(password);
    std::vector<std::uint8_t> header(bytes_.begin(), bytes_.begin() + headerSize);
    key.decrypt(header);
    if (!isHeader(header))
        return false;
    // The plain header must be in place before pageRanges is called, because that reads the ranges
    // from bytes_.
    std::copy(header.begin(), header.end(), bytes_.begin());
    // Each block once, also where ranges overlap.
    std::vector<bool> done(bytes_.size() / OwnerKey::blockSize, false);
    for (const auto& [start, end] : pageRanges())
        for (std::uint64_t at = start; at + OwnerKey::blockSize <= end; at += OwnerKey::blockSize) {
            // Range starts are multiples of 256, so blocks counted from the start of the file line
            // up with them: 0x500 is block 20. Decrypting a block a second time would spoil it.
            const std::size_t block = at / OwnerKey::blockSize;
            if (done[block])
                continue;
            done[block] = true;
            key.decrypt(std::span(bytes_).subspan(at, OwnerKey::blockSize));
        }
    return true;
}

// The ranges of the header that hold pages, cut to the file.
std::vector<std::pair<std::uint64_t, std::uint64_t>> File::pageRanges() const {
    const auto rangesBytes = std::span(bytes_).subspan(0x20, headerSize - 0x20);
    ByteReader in(rangesBytes);
    std::vector<std::uint32_t> starts(rangeCount), ends(rangeCount);
    // All the starts come before all the ends, so range i is starts[i] with ends[i].
    for (auto& s : starts)
        s = in.le32();
    for (auto& e : ends)
        e = in.le32();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    for (std::size_t i = 0; i < rangeCount; ++i) {
        const std::uint64_t start = fileOffset(starts[i]);
        const std::uint64_t end = std::min<std::uint64_t>(fileOffset(ends[i]), bytes_.size());
        // Drops ranges that are empty, reversed or wholly beyond the end of the file.
        if (start < end)
            ranges.emplace_back(start, end);
    }
    return ranges;
}

// A page stands where a range begins or where the page before it ends, rounded up to the
// page alignment; it begins with its own offset. Other places are free space, whose bytes
// are zeros: a place holding anything else is a page whose header is damaged, which reaches
// as far as the next page.
void File::findPages(std::vector<DamagedPage>& damagedHeaders) {
    // Keeps a page from being entered twice when ranges overlap.
    std::set<std::uint64_t> seen;
    for (const auto& [start, end] : pageRanges()) {
        std::uint64_t at = start;
        bool inDamagedPage = false;
        while (at < end && at + PageHeader::size <= bytes_.size()) {
            const auto place = std::span(bytes_).subspan(at, PageHeader::size);
            const auto header = readPageHeader(place);
            std::uint64_t next = at + pageAlignment;
            if (header && header->offset == at) {
                if (seen.insert(at).second)
                    pages_.push_back(*header);
                // Rounds the page's end up: a page at 0x500 with 0x123 stored bytes ends at 0x623,
                // so the next place is 0x700.
                next = std::max(next, (at + header->storedSize + pageAlignment - 1) &
                                          ~std::uint64_t(pageAlignment - 1));
                inDamagedPage = false;
            } else if (!inDamagedPage &&
                       std::any_of(place.begin(), place.end(), [](auto b) { return b != 0; })) {
                // Until the next good header, further places with data belong to this same damaged
                // page and are not counted again.
                inDamagedPage = true;
                if (seen.insert(at).second)
                    damagedHeaders.push_back(
                        {0, std::uint32_t(at), header ? std::size_t(header->recordCount) : 0});
            }
            at = next;
        }
    }
    // A page beyond every range is one the header lost: damaged, as its records are not the
    // file's as far as the header tells.
    std::uint64_t rangesEnd = headerSize;
    for (const auto& range : pageRanges())
        rangesEnd = std::max(rangesEnd, range.second);
    for (std::uint64_t at = (rangesEnd + pageAlignment - 1) & ~std::uint64_t(pageAlignment - 1);
         at + PageHeader::size <= bytes_.size(); at += pageAlignment) {
        const auto header = readPageHeader(std::span(bytes_).subspan(at));
        if (header && header->offset == at && seen.insert(at).second)
            damagedHeaders.push_back({0, std::uint32_t(at), header->recordCount});
    }
    // Places refer to pages by their index in pages_, so the list must have its final order before
    // readPages runs.
    std::sort(pages_.begin(), pages_.end(),
              [](const PageHeader& a, const PageHeader& b) { return a.offset < b.offset; });
}

void File::readPages(Scan& scan) {
    for (std::uint32_t p = 0; p < pages_.size(); ++p) {
        const PageHeader& page = pages_[p];
        if (page.level != 0)
            continue;
        const auto records = readPage(page, std::span(bytes_).subspan(page.offset));
        if (!records) {
            // The number is provisional, as it leaves out pages with a damaged header;
            // numberDamagedPages sets the final one.
            damaged_.push_back({int(p) + 1, page.offset, page.recordCount});
            continue;
        }
        recordsRead_ += records->size();
        for (std::uint32_t r = 0; r < records->size(); ++r) {
            const RawRecord& record = (*records)[r];
            const auto bytes = std::span(record.bytes);
            const auto head = bytes.first(record.headerLength);
            const auto rest = bytes.subspan(record.headerLength);
            const Place place{p, r};
            // A name record has its kind first and the name after it; the table number stands in
            // its data instead of its header.
            if (!head.empty() && head[0] == RecordKind::TableName) {
                if (rest.size() >= 4)
                    scan.names[bigEndian(rest, 0)] = std::string(head.begin() + 1, head.end());
                continue;
            }
            // Four bytes of table number and one of kind are the least the switch needs. Shorter
            // headers are passed over, though recordsRead_ has counted them.
            if (head.size() < 5)
                continue;
            const std::uint32_t table = bigEndian(head, 0);
            switch (head[4]) {
            case RecordKind::Data:
                if (head.size() >= 9)
                    data_.push_back({table, bigEndian(head, 5), place});
                break;
            case RecordKind::TableDefinition:
                // The block number is little-endian, unlike the table number before it: bytes 01
                // 00 mean block 1.
                if (head.size() >= 7)
                    scan.fragments.push_back(
                        {table, std::uint16_t(head[5] | head[6] << 8), {rest.begin(), rest.end()}});
                break;
            case RecordKind::Memo:
                // After the kind come the owner's record number in four bytes, the memo's index in
                // one and the part's sequence in two, high byte first.
                if (head.size() >= 12)
                    memos_.push_back({table, bigEndian(head, 5), head[9],
                                      std::uint16_t(head[10] << 8 | head[11]), place});
                break;
            case RecordKind::Metadata:
                break;
            default:
                // Any kind below 0xf3 is counted as an index entry of its table.
                if (head[4] < RecordKind::Data)
                    ++scan.indexEntries[table];
                break;
            }
        }
    }
    // The binary searches in buildTables, record and memo rely on these two orders. Being stable,
    // the sorts leave records with equal keys in file order.
    std::stable_sort(data_.begin(), data_.end(), [](const DataPlace& a, const DataPlace& b) {
        return std::tie(a.table, a.number) < std::tie(b.table, b.number);
    });
    std::stable_sort(memos_.begin(), memos_.end(), [](const MemoPart& a, const MemoPart& b) {
        return std::tie(a.table, a.owner, a.memo, a.sequence) <
               std::tie(b.table, b.owner, b.memo, b.sequence);
    });
}

// Every damaged page by its place among all the file's pages, those with a damaged header
// included, in file order.
void File::numberDamagedPages(std::vector<DamagedPage> damagedHeaders) {
    damaged_.insert(damaged_.end(), damagedHeaders.begin(), damagedHeaders.end());
    std::sort(damaged_.begin(), damaged_.end(),
              [](const DamagedPage& a, const DamagedPage& b) { return a.offset < b.offset; });
    for (DamagedPage& d : damaged_) {
        const auto pagesBefore = std::count_if(
            pages_.begin(), pages_.end(), [&](const PageHeader& p) { return p.offset < d.offset; });
        // Only damagedHeaders is counted here: damaged pages with a readable header are in pages_
        // already and would count twice. Three pages and one damaged header before it make a page
        // number 5.
        const auto headersBefore =
            std::count_if(damagedHeaders.begin(), damagedHeaders.end(),
                          [&](const DamagedPage& h) { return h.offset < d.offset; });
        d.number = int(pagesBefore + headersBefore) + 1;
    }
}

void File::buildTables(Scan& scan) {
    // The map yields tables in order of number. It holds pointers into scan.fragments, which must
    // not grow while they are in use.
    std::map<std::uint32_t, std::vector<Fragment*>> byTable;
    for (Fragment& f : scan.fragments)
        byTable[f.table].push_back(&f);
    for (auto& [number, parts] : byTable) {
        std::stable_sort(parts.begin(), parts.end(),
                         [](const Fragment* a, const Fragment* b) { return a->block < b->block; });
        std::vector<std::uint8_t> joined;
        bool whole = true;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Blocks must run 0, 1, 2 without gap or duplicate: 0, 1, 3 fails at the third, and
            // the table goes to unreadable_ without being parsed.
            whole = whole && parts[i]->block == i;
            joined.insert(joined.end(), parts[i]->bytes.begin(), parts[i]->bytes.end());
        }
        auto definition = whole ? parseTableDefinition(joined) : std::nullopt;
        if (!definition) {
            unreadable_.push_back(number);
            continue;
        }
        Table t;
        t.number = number;
        if (const auto name = scan.names.find(number); name != scan.names.end())
            t.name = name->second;
        t.definition = std::move(*definition);
        // The comparison looks at the table number alone, so the range spans all of the table's
        // records and its length is their count.
        const auto [first, last] = std::equal_range(
            data_.begin(), data_.end(), DataPlace{number, 0, {}},
            [](const DataPlace& a, const DataPlace& b) { return a.table < b.table; });
        t.records = std::size_t(last - first);
        t.indexEntries = scan.indexEntries[number];
        tables_.push_back(std::move(t));
    }
    for (const DataPlace& d : data_)
        if (std::none_of(tables_.begin(), tables_.end(),
                         [&](const Table& t) { return t.number == d.table; }))
            ++recordsWithoutTable_;
}

// The reference returned holds only until a later call clears the cache, so callers must copy what
// they need before asking for another page.
const std::vector<RawRecord>& File::pageRecords(std::uint32_t page) {
    if (const auto found = cache_.find(page); found != cache_.end())
        return found->second;
    // Records are read in order: the pages of a few records at a time are enough.
    if (cache_.size() >= 16)
        cache_.clear();
    const PageHeader& header = pages_[page];
    auto records = readPage(header, std::span(bytes_).subspan(header.offset));
    // A page that does not read is cached as an empty list, which payload turns into empty data.
    return cache_[page] = records ? std::move(*records) : std::vector<RawRecord>();
}

// Gives a view into the cached page, without the record header; it lives no longer than that cache
// entry.
std::span<const std::uint8_t> File::payload(const Place& place) {
    const auto& records = pageRecords(place.page);
    if (place.ordinal >= records.size())
        return {};
    const RawRecord& r = records[place.ordinal];
    return std::span(r.bytes).subspan(r.headerLength);
}

File::Record File::record(const Table& table, std::size_t ordinal) {
    const auto first =
        std::lower_bound(data_.begin(), data_.end(), table.number,
                         [](const DataPlace& a, std::uint32_t number) { return a.table < number; });
    // This test must come before the iterator is moved and read, as an ordinal past the table's
    // records would reach another table's or the end. The caller gets an empty Record with number
    // 0.
    if (ordinal >= table.records)
        return {};
    const DataPlace& d = *(first + std::ptrdiff_t(ordinal));
    const auto bytes = payload(d.place);
    return {d.number, {bytes.begin(), bytes.end()}};
}

std::optional<std::vector<std::uint8_t>> File::memo(const Table& table, std::uint32_t owner,
                                                    std::size_t memo, bool& missing,
                                                    std::size_t limit) {
    missing = false;
    // The key leaves out the sequence, so the range found holds every part of the one memo.
    const auto key = [](const MemoPart& m) { return std::tie(m.table, m.owner, m.memo); };
    const MemoPart wanted{table.number, owner, std::uint8_t(memo), 0, {}};
    const auto [first, last] =
        std::equal_range(memos_.begin(), memos_.end(), wanted,
                         [&](const MemoPart& a, const MemoPart& b) { return key(a) < key(b); });
    // An index above 255 was narrowed in wanted, where 256 would find memo 0, so it is refused
    // here.
    if (first == last || memo > 0xff)
        return std::nullopt;
    std::vector<std::uint8_t> joined;
    std::uint16_t expected = 0;
    for (auto part = first; part != last; ++part, ++expected) {
        // Parts must count up from 0; a gap or a repeated number sets missing, which tells a
        // broken memo from one that is not there.
        if (part->sequence != expected) {
            missing = true;
            return std::nullopt;
        }
        const auto bytes = payload(part->place);
        // With a limit of 10 and 8 bytes joined, a part of 5 gives 2. The loop goes on once the
        // limit is reached, so a missing later part is still noticed.
        joined.insert(joined.end(), bytes.begin(),
                      bytes.begin() +
                          std::ptrdiff_t(std::min(bytes.size(), limit - joined.size())));
    }
    return joined;
}

// Bytes after the stated length are ignored. A memo that was cut short by a limit gives nullopt
// when the length reaches past the cut.
std::optional<std::vector<std::uint8_t>> blobBytes(const std::vector<std::uint8_t>& memo) {
    ByteReader in(memo);
    const std::uint32_t length = in.le32();
    const auto bytes = in.take(length);
    if (!in.ok())
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace tps
