#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tps {

// Reads little- and big-endian numbers and strings from bytes of outside origin: a read
// past the end yields zeros and leaves the reader failed, never touching memory beyond.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return ok_ ? bytes_.size() - position_ : 0; }
    bool atEnd() const { return remaining() == 0; }

    std::uint8_t u8();
    std::uint16_t le16();
    std::uint32_t le32();
    std::uint16_t be16();
    std::uint32_t be32();
    // A string ended by a zero byte; fails when there is no zero byte.
    std::string zeroTerminated();
    std::span<const std::uint8_t> take(std::size_t count);
    std::span<const std::uint8_t> rest() { return take(remaining()); }

private:
    bool has(std::size_t count);

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

} // namespace tps
