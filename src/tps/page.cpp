/*
 * Turns the stored bytes of one page into whole records. readPage cuts out the body behind the
 * header, unpacks it with unpackRuns when the two sizes differ, and hands it to splitRecords,
 * which rebuilds records that lean on the one before. The functions share no state, and the first
 * failure ends the page with nullopt, so a caller gets all the counted records or none.
 */
#include "page.h"

#include "bytereader.h"

#include <cstring>

namespace tps {
std::optional<PageHeader> readPageHeader(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    PageHeader h;
    h.offset = in.le32();
    h.storedSize = in.le16();
    h.fullSize = in.le16();
    in.le16(); // the full size without this header; not kept consistently
    h.recordCount = in.le16();
    h.level = in.u8();
    // Refusing a stored size below 13 lets readPage subtract the header's size without wrapping.
    if (!in.ok() || h.storedSize < PageHeader::size)
        return std::nullopt;
    return h;
}

std::optional<std::vector<std::uint8_t>> unpackRuns(std::span<const std::uint8_t> packed,
                                                    std::size_t limit) {
    // Runs are copied and filled whole: pages of padded texts hold many short ones.
    std::vector<std::uint8_t> out(limit);
    std::size_t size = 0, at = 0;
    const auto count = [&](std::size_t& n) {
        if (at == packed.size())
            return false;
        n = packed[at++];
        if (n < 0x80)
            return true;
        if (at == packed.size())
            return false;
        // The low seven bits come first: 0x85 0x02 gives 5 + 2 * 128 = 261.
        n = (n & 0x7f) | std::size_t(packed[at++]) << 7;
        return true;
    };
    // A lone byte at the end is padding.
    while (packed.size() - at >= 2) {
        std::size_t literal = 0;
        // A literal of 0 is refused because the repeat below needs a last byte at out[size - 1].
        // Comparing with limit - size cannot wrap, as size never passes limit.
        if (!count(literal) || literal == 0 || literal > packed.size() - at ||
            literal > limit - size)
            return std::nullopt;
        std::memcpy(out.data() + size, packed.data() + at, literal);
        at += literal;
        size += literal;
        if (at == packed.size())
            break;
        std::size_t repeats = 0;
        if (!count(repeats) || repeats > limit - size)
            return std::nullopt;
        // For 03 41 42 43 02 the literal gives 41 42 43 and this adds 43 twice, five bytes in all.
        std::memset(out.data() + size, out[size - 1], repeats);
        size += repeats;
    }
    out.resize(size);
    return out;
}

std::optional<std::vector<RawRecord>> splitRecords(std::span<const std::uint8_t> data,
                                                   std::size_t recordCount) {
    ByteReader in(data);
    std::vector<RawRecord> records;
    records.reserve(recordCount);
    // Both lengths carry over to records that do not bring their own, which is why the first
    // record must bring both. After a record of length 20, flags of 0x05 mean 20 bytes again: 5
    // from the record before, 15 read here.
    std::size_t length = 0, headerLength = 0;
    while (records.size() < recordCount && in.remaining() >= 2) {
        const std::uint8_t flags = in.u8();
        if (records.empty() && (flags & 0xc0) != 0xc0)
            return std::nullopt;
        if (flags & 0x80)
            length = in.le16();
        if (flags & 0x40)
            headerLength = in.le16();
        const std::size_t shared = flags & 0x3f;
        if (headerLength > length || shared > length)
            return std::nullopt;
        RawRecord record;
        record.headerLength = std::uint16_t(headerLength);
        record.bytes.reserve(length);
        if (shared > 0) {
            if (records.empty() || records.back().bytes.size() < shared)
                return std::nullopt;
            const auto& before = records.back().bytes;
            record.bytes.assign(before.begin(), before.begin() + std::ptrdiff_t(shared));
        }
        const auto own = in.take(length - shared);
        if (!in.ok())
            return std::nullopt;
        record.bytes.insert(record.bytes.end(), own.begin(), own.end());
        records.push_back(std::move(record));
    }
    // A page holds as many records as its header counts, and nothing after them but a lone
    // byte of padding: a count changed either way loses records.
    if (records.size() != recordCount || in.remaining() > 1)
        return std::nullopt;
    return records;
}

std::optional<std::vector<RawRecord>> readPage(const PageHeader& header,
                                               std::span<const std::uint8_t> stored) {
    if (stored.size() < header.storedSize)
        return std::nullopt;
    // stored may run on past the page, so the body is cut to the stored size.
    const auto body = stored.subspan(PageHeader::size, header.storedSize - PageHeader::size);
    if (header.storedSize == header.fullSize)
        return splitRecords(body, header.recordCount);
    if (header.fullSize < PageHeader::size)
        return std::nullopt;
    const auto full = unpackRuns(body, header.fullSize - PageHeader::size);
    if (!full)
        return std::nullopt;
    return splitRecords(*full, header.recordCount);
}

} // namespace tps
