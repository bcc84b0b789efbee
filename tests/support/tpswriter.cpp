/*
 * Collects entries for tables, records and memos in records_ and turns them into the bytes of a
 * TPS file. The add methods append a header and data per entry, and the order of the calls is the
 * order stored. bytes() then cuts memos into parts, groups entries into pages, drops beginnings
 * they share, packs repeats if asked and fills in the file header near the end. It leaves records_
 * unchanged, so one writer can give files under several options. The put functions fill a record's
 * data before it goes to addRecord.
 */
#include "tpswriter.h"

#include "tps/ownerkey.h"

#include <algorithm>
#include <fstream>

namespace {
// Low byte first: 0x1234 in two bytes becomes 34 12, where be gives 12 34.
void le(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}
void be(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}
void zero(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

std::vector<std::uint8_t> definitionBytes(const tps::TableDefinition& d) {
    std::vector<std::uint8_t> out;
    // The three counts come before the lists, as nothing marks the end of a list.
    le(out, d.driverVersion, 2);
    le(out, d.recordLength, 2);
    le(out, d.fields.size(), 2);
    le(out, d.memos.size(), 2);
    le(out, d.indexes.size(), 2);
    for (const auto& f : d.fields) {
        out.push_back(std::uint8_t(f.type));
        le(out, f.offset, 2);
        zero(out, f.name);
        le(out, f.elements, 2);
        le(out, f.length, 2);
        le(out, f.flags, 2);
        le(out, f.number, 2);
        // Decimals and the string types carry extra bytes here; other types end with their number.
        if (f.type == tps::FieldType::Decimal) {
            out.push_back(f.decimals);
            out.push_back(f.digits);
        } else if (f.type == tps::FieldType::String || f.type == tps::FieldType::CString ||
                   f.type == tps::FieldType::PString) {
            le(out, f.textLength, 2);
            zero(out, f.picture);
            // An empty picture thus takes two bytes, its terminating 0 and this 1.
            if (f.picture.empty())
                out.push_back(1);
        }
    }
    for (const auto& m : d.memos) {
        zero(out, m.externalFile);
        out.push_back(1);
        zero(out, m.name);
        le(out, m.length, 2);
        le(out, m.flags, 2);
    }
    for (const auto& x : d.indexes) {
        zero(out, x.externalFile);
        out.push_back(1);
        zero(out, x.name);
        out.push_back(x.flags);
        le(out, x.fields.size(), 2);
        for (const auto field : x.fields) {
            le(out, field, 2);
            le(out, 0, 2);
        }
    }
    return out;
}

// Counts up to 127 take one byte. Larger ones take two, the low seven bits with the top bit set
// and then the rest: 300 becomes ac 02.
void runCount(std::vector<std::uint8_t>& out, std::size_t n) {
    if (n < 0x80) {
        out.push_back(std::uint8_t(n));
        return;
    }
    out.push_back(std::uint8_t(0x80 | (n & 0x7f)));
    out.push_back(std::uint8_t(n >> 7));
}

// Literal stretches, each followed by how often its last byte repeats.
std::vector<std::uint8_t> packRuns(const std::vector<std::uint8_t>& in) {
    // The largest count that runCount's two bytes can hold, 15 bits.
    constexpr std::size_t most = 0x7fff;
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < in.size()) {
        std::size_t k = i;
        std::size_t run = 1;
        // Looks for the next byte that occurs at least four times in a row; shorter repeats stay
        // in the literal stretch. For A B B B B B it stops at the first B with a run of 5, and the
        // output is 02 A B 04.
        for (; k < in.size() && k - i < most; ++k) {
            run = 1;
            // run may reach most + 1, because the first byte of the run belongs to the literal and
            // only run - 1 is written.
            while (k + run < in.size() && in[k + run] == in[k] && run <= most)
                ++run;
            if (run >= 4)
                break;
        }
        if (k == in.size() || k - i == most) {
            const std::size_t literal = std::min(k - i, most);
            runCount(out, literal);
            out.insert(out.end(), in.begin() + std::ptrdiff_t(i),
                       in.begin() + std::ptrdiff_t(i + literal));
            i += literal;
            // A literal is followed by a repeat count unless the input ends there, so a stretch
            // cut at the limit needs an explicit 0.
            if (i < in.size())
                runCount(out, 0);
            continue;
        }
        runCount(out, k + 1 - i);
        out.insert(out.end(), in.begin() + std::ptrdiff_t(i), in.begin() + std::ptrdiff_t(k + 1));
        runCount(out, run - 1);
        i = k + run;
    }
    return out;
}

// Each record shares with the one before it what their beginnings have in common.
std::vector<std::uint8_t> pageRecords(const std::vector<std::vector<std::uint8_t>>& records,
                                      const std::vector<std::size_t>& headerLengths) {
    std::vector<std::uint8_t> out;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto& bytes = records[r];
        std::size_t shared = 0;
        // The top two bits announce a record length and a header length, the low six say how many
        // bytes are shared. The first record has nothing before it, so it states both lengths and
        // shares none.
        std::uint8_t flags = 0xc0;
        if (r > 0) {
            const auto& before = records[r - 1];
            // 63 is the most that six bits hold. With 20 bytes shared and only the record length
            // changed, flags is 0x94.
            while (shared < 63 && shared < bytes.size() && shared < before.size() &&
                   bytes[shared] == before[shared])
                ++shared;
            flags = std::uint8_t(shared);
            if (bytes.size() != before.size())
                flags |= 0x80;
            if (headerLengths[r] != headerLengths[r - 1])
                flags |= 0x40;
        }
        out.push_back(flags);
        if (flags & 0x80)
            le(out, bytes.size(), 2);
        if (flags & 0x40)
            le(out, headerLengths[r], 2);
        out.insert(out.end(), bytes.begin() + std::ptrdiff_t(shared), bytes.end());
    }
    return out;
}
} // namespace

void TpsWriter::addTable(std::uint32_t number, const std::string& name,
                         const tps::TableDefinition& definition) {
    // The name is the header of this entry and the table number its data, the other way round from
    // the entries below, which begin with the number.
    Record named;
    named.header.push_back(0xfe);
    named.header.insert(named.header.end(), name.begin(), name.end());
    be(named.data, number, 4);
    records_.push_back(std::move(named));
    // The definition in fragments, as a long one is stored.
    const auto bytes = definitionBytes(definition);
    constexpr std::size_t fragment = 500;
    // A definition of 1200 bytes gives blocks 0, 1 and 2 with 500, 500 and 200 bytes.
    for (std::size_t at = 0, block = 0; at < bytes.size(); at += fragment, ++block) {
        Record r;
        be(r.header, number, 4);
        r.header.push_back(0xfa);
        le(r.header, block, 2);
        r.data.assign(bytes.begin() + std::ptrdiff_t(at),
                      bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), at + fragment)));
        records_.push_back(std::move(r));
    }
}

void TpsWriter::addRecord(std::uint32_t table, std::uint32_t number,
                          std::vector<std::uint8_t> data) {
    Record r;
    be(r.header, table, 4);
    r.header.push_back(0xf3);
    be(r.header, number, 4);
    r.data = std::move(data);
    records_.push_back(std::move(r));
    // Keeps the highest number, so records may be added in any order; bytes() puts the number
    // after it in the file header.
    lastRow_ = std::max(lastRow_, number);
}

void TpsWriter::addMemo(std::uint32_t table, std::uint32_t owner, std::uint8_t memo,
                        const std::string& text) {
    // A memo's parts are cut when the memo is written: the part size is an option, so they are
    // kept whole here and split in bytes().
    Record r;
    // The header comes to 10 bytes with 0xfc at index 4, which is how bytes() recognizes a memo.
    be(r.header, table, 4);
    r.header.push_back(0xfc);
    be(r.header, owner, 4);
    r.header.push_back(memo);
    r.data.assign(text.begin(), text.end());
    records_.push_back(std::move(r));
}

std::vector<std::uint8_t> TpsWriter::bytes(const Options& options) const {
    // The records as stored: memos in parts with their sequence numbers.
    std::vector<std::vector<std::uint8_t>> stored;
    std::vector<std::size_t> headerLengths;
    for (const Record& r : records_) {
        const bool memo = r.header.size() == 10 && r.header[4] == 0xfc;
        const std::size_t part = memo ? options.memoPartBytes : r.data.size();
        // With memoPartBytes at 256, a memo of 600 bytes gives parts of 256, 256 and 88, numbered
        // 0 to 2. The test for at == 0 lets an entry without data through once.
        for (std::size_t at = 0, sequence = 0; at < r.data.size() || at == 0;
             at += std::max<std::size_t>(part, 1), ++sequence) {
            std::vector<std::uint8_t> bytes = r.header;
            if (memo)
                be(bytes, sequence, 2);
            // Taken after the sequence number is added, so a memo part counts 12 header bytes.
            headerLengths.push_back(bytes.size());
            const std::size_t end = std::min(r.data.size(), at + part);
            bytes.insert(bytes.end(), r.data.begin() + std::ptrdiff_t(at),
                         r.data.begin() + std::ptrdiff_t(end));
            stored.push_back(std::move(bytes));
            if (end >= r.data.size())
                break;
        }
    }
    // Room for the file header, which is filled in after the pages because it needs the final
    // size.
    std::vector<std::uint8_t> file(0x200, 0);
    for (std::size_t first = 0; first < stored.size();) {
        std::size_t last = first, size = 0;
        // The first record is taken whatever its size, so the outer loop moves on even when one
        // exceeds pageBytes. The 5 is the most pageRecords adds to a record: a flags byte and two
        // lengths of two bytes.
        while (last < stored.size() &&
               (last == first || size + stored[last].size() + 5 <= options.pageBytes))
            size += stored[last++].size() + 5;
        const auto records = pageRecords(
            {stored.begin() + std::ptrdiff_t(first), stored.begin() + std::ptrdiff_t(last)},
            {headerLengths.begin() + std::ptrdiff_t(first),
             headerLengths.begin() + std::ptrdiff_t(last)});
        auto body = options.runLengthCoding ? packRuns(records) : records;
        // Equal sizes in the page header must go with unpacked records, so a packing that happens
        // to keep the length is dropped.
        if (body.size() == records.size())
            body = records;
        std::vector<std::uint8_t> page;
        // The page header takes 13 bytes, 4 + 2 + 2 + 2 + 2 + 1, and begins with the page's own
        // offset in the file.
        le(page, file.size(), 4);
        le(page, body.size() + 13, 2);
        le(page, records.size() + 13, 2);
        le(page, records.size(), 2);
        le(page, last - first, 2);
        page.push_back(0);
        page.insert(page.end(), body.begin(), body.end());
        // Rounded up to a multiple of 256, so 300 bytes become 512. The page range below is stored
        // in units of 256 and relies on this.
        page.resize((page.size() + 0xff) & ~std::size_t(0xff), 0);
        file.insert(file.end(), page.begin(), page.end());
        first = last;
    }
    // The header: its signature, lengths, counters and the one range of pages.
    std::vector<std::uint8_t> header;
    le(header, 0, 4);
    le(header, 0x200, 2);
    le(header, file.size(), 4);
    le(header, file.size(), 4);
    header.insert(header.end(), {'t', 'O', 'p', 'S'});
    le(header, 0, 2);
    be(header, lastRow_ + 1, 4);
    le(header, records_.size(), 4);
    le(header, 0, 4);
    le(header, 0, 4);
    std::copy(header.begin(), header.end(), file.begin());
    std::vector<std::uint8_t> end;
    // Counted from the end of the file header: a file of 0x800 bytes gives 6.
    le(end, (file.size() - 0x200) >> 8, 4);
    std::copy(end.begin(), end.end(), file.begin() + 0x110);
    // Encryption takes the finished file, so it has to follow both copies into the header.
    if (!options.password.empty())
        tps::OwnerKey(options.password).encrypt(file);
    return file;
}

void TpsWriter::write(const std::string& path, const Options& options) const {
    const auto b = bytes(options);
    // The temporary stream closes at the end of this statement, before write returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Overwrites bytes already in data, where le appends; at() throws if the field runs past the end.
void putLe(std::vector<std::uint8_t>& data, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        data.at(at + std::size_t(i)) = std::uint8_t(value >> (8 * i));
}

void putDecimal(std::vector<std::uint8_t>& data, std::size_t at, std::int64_t units, int bytes) {
    // -123450 in 5 bytes becomes f0 00 12 34 50. Digits beyond the nine that fit are dropped from
    // the front.
    std::uint64_t magnitude = units < 0 ? std::uint64_t(-units) : std::uint64_t(units);
    // Nibbles from the last: the digits, then the sign nibble at the front.
    for (int nibble = bytes * 2 - 1; nibble >= 1; --nibble) {
        const std::uint8_t digit = std::uint8_t(magnitude % 10);
        magnitude /= 10;
        auto& byte = data.at(at + std::size_t(nibble / 2));
        // Odd nibbles are the low half of their byte and even ones the high half; the other half
        // is kept.
        byte = nibble % 2 ? std::uint8_t((byte & 0xf0) | digit)
                          : std::uint8_t((byte & 0x0f) | digit << 4);
    }
    auto& first = data.at(at);
    first = std::uint8_t((first & 0x0f) | (units < 0 ? 0xf0 : 0x00));
}

void putText(std::vector<std::uint8_t>& data, std::size_t at, const std::string& text,
             std::size_t width) {
    // Text longer than width is cut, shorter text is filled up with blanks.
    for (std::size_t i = 0; i < width; ++i)
        data.at(at + i) = i < text.size() ? std::uint8_t(text[i]) : ' ';
}
