#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tps {

// The key an owner password gives. Encrypted files are coded in blocks of 64 bytes, each
// taken as 16 little-endian words whose bits the key's words swap and offset.
class OwnerKey {
public:
    static constexpr std::size_t blockSize = 64;

    // password: the bytes of the password in the file's code page.
    explicit OwnerKey(std::string_view password);

    // Both work in place on whole blocks; a shorter tail is left as it is.
    void decrypt(std::span<std::uint8_t> bytes) const;
    void encrypt(std::span<std::uint8_t> bytes) const;

private:
    void mix();

    std::array<std::uint32_t, 16> words_{};
};

} // namespace tps
