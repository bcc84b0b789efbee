/*
 * Decodes records on a second thread and hands them over in order, through a fixed set of batches
 * that circulate. read() takes a spare batch, fills it and queues it in ready_; next() empties it
 * entry by entry and gives it back. The mutex guards the two queues and the flags, while a batch
 * taken from a queue belongs to one thread alone.
 */
#include "tpsitemreader.h"

namespace {
// Enough ahead to keep both threads busy, little enough to stay in the cache.
constexpr std::size_t batchCount = 4;
constexpr std::size_t batchEntries = 256;
} // namespace

TpsItemReader::TpsItemReader(tps::File& file, const ItemTableMap& map)
    : file_(file), map_(map), batches_(batchCount) {
    for (Batch& batch : batches_) {
        batch.entries.resize(batchEntries);
        spare_.push_back(&batch);
    }
    // Started last, when the spare batches are in place.
    thread_ = std::thread([this] { read(); });
}

TpsItemReader::~TpsItemReader() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

const TpsItemReader::Entry* TpsItemReader::next() {
    if (current_ && taken_ < current_->count)
        return &current_->entries[taken_++];
    std::unique_lock lock(mutex_);
    // The used batch goes back only now, because the entry handed out last had to stay valid until
    // this call.
    if (current_) {
        spare_.push_back(current_);
        current_ = nullptr;
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
    if (ready_.empty())
        return nullptr;
    current_ = ready_.front();
    ready_.pop_front();
    // A queued batch holds at least one entry, so the first can be returned unchecked.
    taken_ = 1;
    return &current_->entries[0];
}

void TpsItemReader::read() {
    const tps::File::Table& table = *map_.table;
    for (std::size_t i = 0; i < table.records;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !spare_.empty(); });
            if (stopping_)
                return;
            batch = spare_.back();
            spare_.pop_back();
        }
        batch->count = 0;
        for (; i < table.records && batch->count < batch->entries.size(); ++i) {
            Entry& entry = batch->entries[batch->count++];
            const auto record = file_.record(table, i);
            entry.number = record.number;
            entry.problems = {};
            entry.readable = readStoredItem(file_, map_, record, entry.item, entry.problems);
        }
        {
            const std::lock_guard lock(mutex_);
            ready_.push_back(batch);
        }
        changed_.notify_all();
    }
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}
