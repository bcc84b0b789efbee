#pragma once

#include "result.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// Removes from the table of a keyed file the records at the positions that still meet the
// SQL condition, on a connection of its own, in transactions each held at most `batch`:
// between them another connection's writer gets its turn, so that a save is never kept
// waiting long or refused. goOn is asked before each transaction; false ends the removal
// with what was committed kept. A transaction the file is too busy for is tried again.
// It touches no error state, so that it may run on a thread of its own: success when all
// were removed or it was told to stop.
Result removeInBatches(const QString& path, const QString& table,
                       const std::vector<std::int64_t>& positions, const QString& condition,
                       std::chrono::milliseconds batch, const std::function<bool()>& goOn);
