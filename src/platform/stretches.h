#pragma once

#include <cstdint>
#include <future>
#include <vector>

// Calls read(after, upTo) for `count` consecutive stretches of the positions after `first`
// up to `last`, each on a thread of its own, and gives the results in the stretches' order.
template <typename Read>
auto inStretches(std::int64_t first, std::int64_t last, std::int64_t count, Read read) {
    using Outcome = decltype(read(first, last));
    std::vector<std::future<Outcome>> runs;
    for (std::int64_t k = 0; k < count; ++k)
        runs.push_back(std::async(std::launch::async, read, first + (last - first) * k / count,
                                  first + (last - first) * (k + 1) / count));
    std::vector<Outcome> results;
    results.reserve(runs.size());
    for (auto& run : runs)
        results.push_back(run.get());
    return results;
}
