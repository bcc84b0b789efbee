#pragma once

#include <cstddef>
#include <cstdint>

// What the fuzzers and their corpus replay check: that any bytes, taken as an item
// file or as a photo, are refused or read without a crash.
void checkItemFileBytes(const std::uint8_t* data, std::size_t size);
void checkImageBytes(const std::uint8_t* data, std::size_t size);
