/*
 * Runs the given bytes through readImageBytes and aborts when a decoded size is over the pixel
 * bound, which the fuzzing engine takes as a failure.
 */
#include "inputchecks.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "imagefuzzer";
    static char* argv[] = {name, nullptr};
    // Built once, on the first input. The platform variable must be set before the application is
    // constructed, and argc and argv are static because Qt keeps using them.
    static const auto app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    if (!withinBounds(readImageBytes(data, size)))
        std::abort();
    return 0;
}
