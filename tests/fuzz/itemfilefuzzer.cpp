#include "inputchecks.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkItemFileBytes(data, size);
    return 0;
}
