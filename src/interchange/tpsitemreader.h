#pragma once

#include "tpsitems.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// The records of the item table read and decoded on a thread of its own, a few batches ahead
// of the one writing them, and handed over in record order. The file is the reading thread's
// until the reader is gone.
class TpsItemReader {
public:
    struct Entry {
        std::uint32_t number = 0;
        bool readable = false; // else problems says why
        StoredItem item;
        RecordProblems problems;
    };

    TpsItemReader(tps::File& file, const ItemTableMap& map);
    // Stops the reading thread and waits for it.
    ~TpsItemReader();
    TpsItemReader(const TpsItemReader&) = delete;
    TpsItemReader& operator=(const TpsItemReader&) = delete;

    // The next record, valid until the next call; nullptr after the last.
    const Entry* next();

private:
    struct Batch {
        std::vector<Entry> entries;
        std::size_t count = 0;
    };
    void read();

    tps::File& file_;
    const ItemTableMap& map_;
    std::vector<Batch> batches_;
    Batch* current_ = nullptr;
    std::size_t taken_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch*> ready_; // read, in record order
    std::vector<Batch*> spare_;
    bool finished_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
