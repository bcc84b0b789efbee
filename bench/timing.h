#pragma once

// The repetitions of a figure and the line bench/run reads of them: the median, minimum and
// maximum milliseconds (or any other measure), then what the figure adds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

template <typename F> std::vector<double> timed(int repetitions, F&& once) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        once();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    return times;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// "MEDIAN MIN MAX" without a line end, for a figure to add its own fields after.
inline void printSpread(const std::vector<double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("%.3f %.3f %.3f", median(values), values.empty() ? 0 : *low,
                values.empty() ? 0 : *high);
}

inline void printTimes(const std::vector<double>& values) {
    printSpread(values);
    std::printf("\n");
}
