/*
 * Aborts on bytes that readItemFileBytes neither refuses with a message nor reads whole.
 */
#include "inputchecks.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ItemFileReading reading = readItemFileBytes(data, size);
    if (!reading.refusedWithAMessage() && !reading.readWhole())
        std::abort();
    return 0;
}
