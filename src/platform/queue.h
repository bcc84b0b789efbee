#pragma once

#include "errorstate.h"
#include "textorder.h"

#include <QList>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An in-memory list with one entry buffer: reads fill the buffer, writes take
// from it. Positions are 1-based. A failed read or find sets "Entry Not Found".
template <typename Entry> class Queue {
public:
    Entry buffer{};

    long records() const { return long(entries_.size()); }
    // Position of the entry last read, found or added; 0 when none.
    long pointer() const { return pointer_; }

    void add() {
        entries_.push_back(buffer);
        pointer_ = records();
        clearError();
    }

    void add(long position) {
        position = std::clamp<long>(position, 1, records() + 1);
        entries_.insert(entries_.begin() + (position - 1), buffer);
        pointer_ = position;
        clearError();
    }

    // Inserts the buffer after every entry that does not sort after it.
    template <typename Less> void addInOrder(Less less) {
        const auto at = std::upper_bound(entries_.begin(), entries_.end(), buffer, less);
        pointer_ = long(at - entries_.begin()) + 1;
        entries_.insert(at, buffer);
        clearError();
    }

    // Positions [first, last) of the entries that sort equal to the buffer.
    template <typename Less> std::pair<long, long> equalRange(Less less) const {
        const auto [from, to] = std::equal_range(entries_.begin(), entries_.end(), buffer, less);
        return {long(from - entries_.begin()) + 1, long(to - entries_.begin()) + 1};
    }

    void get(long position) {
        if (position < 1 || position > records()) {
            setError(ErrorCode::EntryNotFound);
            return;
        }
        buffer = entries_[position - 1];
        pointer_ = position;
        clearError();
    }

    template <typename Match> void find(Match match) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), match);
        if (it == entries_.end()) {
            setError(ErrorCode::EntryNotFound);
            return;
        }
        buffer = *it;
        pointer_ = long(it - entries_.begin()) + 1;
        clearError();
    }

    // Rewrites the entry last read from the buffer.
    void put() {
        if (pointer_ < 1 || pointer_ > records()) {
            setError(ErrorCode::EntryNotFound);
            return;
        }
        entries_[pointer_ - 1] = buffer;
        clearError();
    }

    // Deletes the entry last read; the next entry moves into its position.
    void remove() {
        if (pointer_ < 1 || pointer_ > records()) {
            setError(ErrorCode::EntryNotFound);
            return;
        }
        entries_.erase(entries_.begin() + (pointer_ - 1));
        clearError();
    }

    // Sorts in the text order of textOf(entry), equal texts keeping their order. The
    // entries' sort keys are sorted, not the entries, and each entry moves once.
    template <typename TextOf> void sortByText(TextOf textOf) {
        std::string bytes;
        bytes.reserve(64 * entries_.size());
        std::vector<std::size_t> ends;
        ends.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            appendSortKey(bytes, textOf(entry));
            ends.push_back(bytes.size());
        }
        const auto key = [&](std::size_t i) {
            const std::size_t begin = i == 0 ? 0 : ends[i - 1];
            return std::string_view(bytes).substr(begin, ends[i] - begin);
        };
        // The first sixteen bytes of each key, as two numbers, settle most comparisons
        // without leaving the array being sorted.
        struct Ranked {
            std::uint64_t head, next;
            std::size_t index;
        };
        const auto number = [](std::string_view k, std::size_t from) {
            std::uint64_t n = 0;
            for (std::size_t b = from; b < from + 8; ++b)
                n = n << 8 | (b < k.size() ? std::uint8_t(k[b]) : 0);
            return n;
        };
        std::vector<Ranked> order(entries_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = {number(key(i), 0), number(key(i), 8), i};
        std::sort(order.begin(), order.end(), [&](const Ranked& a, const Ranked& b) {
            if (a.head != b.head)
                return a.head < b.head;
            if (a.next != b.next)
                return a.next < b.next;
            const int c = key(a.index).compare(key(b.index));
            return c != 0 ? c < 0 : a.index < b.index;
        });
        QList<Entry> sorted;
        sorted.reserve(entries_.size());
        for (const Ranked& r : order)
            sorted.push_back(std::move(entries_[r.index]));
        entries_ = std::move(sorted);
        pointer_ = 0;
    }

    void free() {
        entries_.clear();
        pointer_ = 0;
        clearError();
    }

    // Direct read access for list models; leaves the buffer and error state alone.
    const Entry& at(long position) const { return entries_[position - 1]; }
    void reserve(long n) { entries_.reserve(n); }

private:
    // A QList moves relocatable entries as bytes when one is inserted or removed.
    QList<Entry> entries_;
    long pointer_ = 0;
};
