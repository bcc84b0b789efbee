#pragma once

#include <cstddef>
#include <cstdint>

// What the TPS fuzzer and its corpus replay check: any bytes, taken as a file of the older
// format (with the owner password "a" when they need one), are refused or read without a
// crash, and every record of an item table gives either a whole row or a reason.
// Returns false when that does not hold.
bool checkTpsBytes(const std::uint8_t* data, std::size_t size);
