/*
 * Derives sixteen key words from a password and uses them to encrypt or decrypt whole 64-byte
 * blocks in place. The constructor fills and mixes the words; both directions then only read them,
 * decrypt undoing the steps of encrypt in reverse order. Bytes after the last whole block stay as
 * they are.
 */
#include "ownerkey.h"

#include <string>

namespace tps {
namespace {
using Words = std::array<std::uint32_t, 16>;

Words load(const std::uint8_t* block) {
    Words w;
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = std::uint32_t(block[4 * i]) | std::uint32_t(block[4 * i + 1]) << 8 |
               std::uint32_t(block[4 * i + 2]) << 16 | std::uint32_t(block[4 * i + 3]) << 24;
    return w;
}

void store(const Words& w, std::uint8_t* block) {
    for (std::size_t i = 0; i < w.size(); ++i)
        for (int b = 0; b < 4; ++b)
            block[4 * i + b] = std::uint8_t(w[i] >> (8 * b));
}
} // namespace

OwnerKey::OwnerKey(std::string_view password) {
    // The password with its terminating zero, spread over one block.
    std::string source(password);
    source.push_back('\0');
    std::array<std::uint8_t, blockSize> block{};
    // 0x11 is odd, so the 64 steps hit each position once. For "ab", step 0 puts 'b' + 0 at 0 and
    // step 2 puts 'a' + 2 at 34.
    for (std::size_t t = 0; t < blockSize; ++t)
        block[(t * 0x11) & 0x3f] = std::uint8_t(t + std::uint8_t(source[(t + 1) % source.size()]));
    words_ = load(block.data());
    mix();
    mix();
}

void OwnerKey::mix() {
    for (std::size_t t = 0; t < words_.size(); ++t) {
        const std::uint32_t a = words_[t];
        // The partner comes from the word's low four bits before the word changes; when it is the
        // word itself, the second store decides.
        const std::size_t other = a & 0x0f;
        const std::uint32_t b = words_[other];
        words_[other] = a + (a & b);
        words_[t] = a + (a | b);
    }
}

void OwnerKey::decrypt(std::span<std::uint8_t> bytes) const {
    for (std::size_t at = 0; at + blockSize <= bytes.size(); at += blockSize) {
        Words d = load(bytes.data() + at);
        // Last key word first, because later steps of encrypt may have changed words that earlier
        // ones wrote.
        for (std::size_t t = words_.size(); t-- > 0;) {
            const std::uint32_t k = words_[t];
            const std::size_t other = k & 0x0f;
            // Taking k off gives back encrypt's two mixtures, and the bits of k sort them out.
            // With k = 0x0f, a = 0x12 and b = 0x34 encrypt stored 0x41 and 0x23; less k these are
            // 0x32 and 0x14, which give 0x12 and 0x34 again.
            const std::uint32_t x = d[t] - k;
            const std::uint32_t y = d[other] - k;
            d[t] = (x & k) | (y & ~k);
            d[other] = (y & k) | (x & ~k);
        }
        store(d, bytes.data() + at);
    }
}

void OwnerKey::encrypt(std::span<std::uint8_t> bytes) const {
    for (std::size_t at = 0; at + blockSize <= bytes.size(); at += blockSize) {
        Words d = load(bytes.data() + at);
        for (std::size_t t = 0; t < words_.size(); ++t) {
            const std::uint32_t k = words_[t];
            const std::size_t other = k & 0x0f;
            const std::uint32_t a = d[t];
            const std::uint32_t b = d[other];
            // Where k has a 1 bit the word keeps its own bit, and where it has a 0 bit it takes
            // its partner's.
            d[t] = k + ((k & a) | (~k & b));
            d[other] = k + ((k & b) | (~k & a));
        }
        store(d, bytes.data() + at);
    }
}

} // namespace tps
