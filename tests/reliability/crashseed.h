#pragma once

#include <QString>
#include <string>

// The seed of a crash test's random choices: a fixed one, so that runs repeat, or the one
// TROVELLA_CRASH_SEED gives. Every failure names it (SCOPED_TRACE(seedNote(seed))).
inline unsigned crashSeed() {
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("TROVELLA_CRASH_SEED").toUInt(&ok);
    return ok ? seed : 20261220u;
}

inline std::string seedNote(unsigned seed) {
    return "random choices from seed " + std::to_string(seed) +
           " (TROVELLA_CRASH_SEED=" + std::to_string(seed) + " repeats them)";
}
