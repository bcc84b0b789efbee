#pragma once

#include "platform/result.h"

#include <cstdio>
#include <cstdlib>

// A bench whose setup fails would time nothing: it stops, saying why.
inline void mustSucceed(const Result& done) {
    if (done)
        return;
    std::fprintf(stderr, "%s: %s\n", qPrintable(done.file()), qPrintable(done.message()));
    std::abort();
}
