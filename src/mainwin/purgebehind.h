#pragma once

#include "platform/result.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// The removal of old versions and untitled items behind the window: on a thread and
// connection of its own, committed in short batches, so that the window answers and a save
// meanwhile goes through. ended hears, on the thread of context, how it ended.
// Destroying it stops the removal after the batch under way and waits for that.
class PurgeBehind {
public:
    PurgeBehind(const QString& itemFile, std::vector<std::int64_t> positions, QObject* context,
                std::function<void(const Result&)> ended);
    ~PurgeBehind();
    PurgeBehind(const PurgeBehind&) = delete;
    PurgeBehind& operator=(const PurgeBehind&) = delete;

    // Whether the record at the position is one it removes: gone, to the window, already.
    bool removes(std::int64_t position) const;

private:
    const std::vector<std::int64_t> positions_; // in order
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
