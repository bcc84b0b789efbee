#pragma once

#include <optional>

// The pages of a print run to print; -1 to -1 is all of them.
struct PageRange {
    long from = -1;
    long to = -1;
};

// The window "Choose Pages to Print": the range chosen with Print; none when the user left it
// any other way.
std::optional<PageRange> printReportPages();
