#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tps {

// A page: a 13-byte header, then its records, run-length coded when its stored size
// differs from its full size.
struct PageHeader {
    static constexpr std::size_t size = 13;
    std::uint32_t offset = 0; // its own place in the file
    std::uint16_t storedSize = 0;
    std::uint16_t fullSize = 0;
    std::uint16_t recordCount = 0;
    std::uint8_t level = 0; // 0: a leaf, holding records; above: the tree's inner pages
};

// One record of a page, whole: its header (the first headerLength bytes) and its data.
struct RawRecord {
    std::vector<std::uint8_t> bytes;
    std::uint16_t headerLength = 0;
};

// Reads the page header at the start of bytes; nullopt when it does not fit.
std::optional<PageHeader> readPageHeader(std::span<const std::uint8_t> bytes);

// Unpacks run-length coded bytes: a count of bytes taken as they are, those bytes, a count
// of repeats of the last of them, and so on; a count above 127 takes a second byte. Nullopt
// when the coding is broken or the result would pass limit.
std::optional<std::vector<std::uint8_t>> unpackRuns(std::span<const std::uint8_t> packed,
                                                    std::size_t limit);

// The page's records. Each record begins with a byte whose top bits say whether its length
// and header length follow and whose low six bits count the bytes it shares with the
// record before it. Nullopt when a record does not fit, or the records are not recordCount
// and all the bytes.
std::optional<std::vector<RawRecord>> splitRecords(std::span<const std::uint8_t> data,
                                                   std::size_t recordCount);

// The records of the page whose stored bytes (header included) are given.
std::optional<std::vector<RawRecord>> readPage(const PageHeader& header,
                                               std::span<const std::uint8_t> stored);

} // namespace tps
