/*
 * Aborts when checkTpsBytes returns false for the given bytes.
 */
#include "tpscheck.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!checkTpsBytes(data, size))
        std::abort();
    return 0;
}
