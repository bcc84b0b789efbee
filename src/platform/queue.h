#pragma once

#include "result.h"
#include "textorder.h"
#include "textsort.h"

#include <QList>

#include <algorithm>
#include <cstdint>
#include <vector>

// An in-memory list with one entry buffer: reads fill the buffer, writes take
// from it. Positions are 1-based. A read, find, rewrite or removal of no entry gives
// "Entry Not Found".
template <typename Entry> class Queue {
public:
    Entry buffer{};

    long records() const { return long(entries_.size()); }
    // Position of the entry last read, found or added; 0 when none.
    long pointer() const { return pointer_; }

    void add() {
        entries_.push_back(buffer);
        pointer_ = records();
    }

    void add(long position) {
        position = std::clamp<long>(position, 1, records() + 1);
        entries_.insert(entries_.begin() + (position - 1), buffer);
        pointer_ = position;
    }

    // Inserts the buffer after every entry that does not sort after it.
    template <typename Less> void addInOrder(Less less) {
        const auto at = std::upper_bound(entries_.begin(), entries_.end(), buffer, less);
        pointer_ = long(at - entries_.begin()) + 1;
        entries_.insert(at, buffer);
    }

    // Positions [first, last) of the entries that sort equal to the probe.
    template <typename Less> std::pair<long, long> equalRange(const Entry& probe, Less less) const {
        const auto [from, to] = std::equal_range(entries_.begin(), entries_.end(), probe, less);
        return {long(from - entries_.begin()) + 1, long(to - entries_.begin()) + 1};
    }

    Result get(long position) {
        if (position < 1 || position > records())
            return notFound();
        buffer = entries_[position - 1];
        pointer_ = position;
        return {};
    }

    template <typename Match> Result find(Match match) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), match);
        if (it == entries_.end())
            return notFound();
        buffer = *it;
        pointer_ = long(it - entries_.begin()) + 1;
        return {};
    }

    // Rewrites the entry last read from the buffer.
    Result put() {
        if (pointer_ < 1 || pointer_ > records())
            return notFound();
        entries_[pointer_ - 1] = buffer;
        return {};
    }

    // Deletes the entry last read; the next entry moves into its position.
    Result remove() {
        if (pointer_ < 1 || pointer_ > records())
            return notFound();
        entries_.erase(entries_.begin() + (pointer_ - 1));
        return {};
    }

    // Sorts in the text order of textOf(entry), equal texts keeping their order. The
    // entries' sort keys are sorted, not the entries, and each entry moves once.
    template <typename TextOf> void sortByText(TextOf textOf) {
        TextSort sort;
        for (const Entry& entry : entries_)
            sort.add(textOf(entry));
        sort.sort();
        takeInOrder(sort.order(),
                    [this](std::size_t i) -> Entry& { return entries_[qsizetype(i)]; });
    }

    // Replaces the entries with those entry(index) gives, moved out in the given order.
    template <typename EntryAt>
    void takeInOrder(const std::vector<std::size_t>& order, EntryAt entry) {
        QList<Entry> sorted;
        sorted.reserve(qsizetype(order.size()));
        for (std::size_t i : order)
            sorted.push_back(std::move(entry(i)));
        entries_ = std::move(sorted);
        pointer_ = 0;
    }

    // Replaces the entries with `count` new ones, which fill(entries) moves into place.
    template <typename Fill> void fillInPlace(std::size_t count, Fill fill) {
        QList<Entry> filled;
        filled.resize(qsizetype(count));
        fill(filled.data());
        entries_ = std::move(filled);
        pointer_ = 0;
    }

    // Empties the queue and gives its memory back: a list refilled whole is not held twice.
    void free() {
        entries_ = QList<Entry>();
        pointer_ = 0;
    }

    // Direct read access for list models; leaves the buffer alone.
    const Entry& at(long position) const { return entries_[position - 1]; }
    void reserve(long n) { entries_.reserve(n); }

private:
    static Result notFound() { return Result::failure(ErrorCode::EntryNotFound); }

    // A QList moves relocatable entries as bytes when one is inserted or removed.
    QList<Entry> entries_;
    long pointer_ = 0;
};
