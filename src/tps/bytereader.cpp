/*
 * Reads move position_ only after checking that the bytes are there, and a failed check clears ok_
 * for good. A caller can therefore make a run of reads and test ok() once at the end.
 */
#include "bytereader.h"

#include <algorithm>

namespace tps {

bool ByteReader::has(std::size_t count) {
    // Subtracting keeps a huge count from overflowing, as position_ + count could; position_ never
    // exceeds the size.
    if (ok_ && count <= bytes_.size() - position_)
        return true;
    ok_ = false;
    return false;
}

std::uint8_t ByteReader::u8() {
    return has(1) ? bytes_[position_++] : 0;
}

std::uint16_t ByteReader::le16() {
    if (!has(2))
        return 0;
    const auto v = std::uint16_t(bytes_[position_] | (bytes_[position_ + 1] << 8));
    position_ += 2;
    return v;
}

std::uint32_t ByteReader::le32() {
    // Two statements fix the order of the reads, which the operands of a single | would not.
    const std::uint32_t low = le16();
    const std::uint32_t high = le16();
    return low | (high << 16);
}

std::uint16_t ByteReader::be16() {
    if (!has(2))
        return 0;
    const auto v = std::uint16_t((bytes_[position_] << 8) | bytes_[position_ + 1]);
    position_ += 2;
    return v;
}

std::uint32_t ByteReader::be32() {
    const std::uint32_t high = be16();
    const std::uint32_t low = be16();
    return (high << 16) | low;
}

std::string ByteReader::zeroTerminated() {
    if (!ok_)
        return {};
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
    const auto zero = std::find(begin, bytes_.end(), std::uint8_t(0));
    if (zero == bytes_.end()) {
        ok_ = false;
        return {};
    }
    std::string text(begin, zero);
    // The 1 steps over the zero byte, so an empty string still moves on by one.
    position_ += text.size() + 1;
    return text;
}

std::span<const std::uint8_t> ByteReader::take(std::size_t count) {
    if (!has(count))
        return {};
    const auto part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
}

} // namespace tps
