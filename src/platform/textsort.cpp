/*
 * Sorts texts by byte keys instead of comparing the texts themselves. Each add() appends a key to
 * one shared buffer and notes where it ends; sort() then builds an array of entries pointing into
 * that buffer and orders it. order() reads the indices from that array, so it gives nothing before
 * sort(). For several runs, mergeInParts() takes runs already sorted, renumbers their entries and
 * merges them in parallel.
 */
#include "textsort.h"

#include "textorder.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <future>
#include <iterator>
#include <numeric>
#include <string_view>

void TextSort::add(QStringView text) {
    appendSortKey(keys_.back(), text);
    ends_.push_back(keys_.back().size());
}

// An ASCII text's key is its bytes, A to Z folded, without trailing blanks.
void TextSort::add(std::string_view utf8) {
    std::string& keys = keys_.back();
    const std::size_t at = keys.size();
    std::size_t size = utf8.size();
    while (size > 0 && utf8[size - 1] == ' ')
        --size;
    keys.resize(at + size);
    char* key = keys.data() + at;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = utf8[i];
        // Any byte beyond ASCII drops the part of the key written so far and starts over from the
        // decoded text, since such units may need renumbering to keep their order.
        if (c & 0x80) {
            keys.resize(at);
            add(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
            return;
        }
        key[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
    ends_.push_back(keys.size());
}

void TextSort::reserve(std::size_t texts, std::size_t keyBytes) {
    ends_.reserve(texts);
    keys_.back().reserve(keyBytes);
}

void TextSort::sort() {
    const std::string& bytes = keys_.back();
    // Packs eight key bytes with the first one highest, so comparing the numbers compares the
    // bytes in order. Bytes past the end count as 0: "ab" gives 0x6162000000000000.
    const auto number = [](const char* key, std::size_t size, std::size_t from) {
        std::uint64_t n = 0;
        for (std::size_t b = from; b < from + 8; ++b)
            n = n << 8 | (b < size ? std::uint8_t(key[b]) : 0);
        return n;
    };
    ranked_.resize(ends_.size());
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        // Key i runs from the end of key i - 1 to its own end; an empty text has both the same.
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        Ranked& r = ranked_[i];
        // Points into the key buffer, so no text may be added from here on: growing the buffer
        // could move it.
        r.key = bytes.data() + begin;
        r.size = std::uint32_t(ends_[i] - begin);
        r.index = std::uint32_t(i);
        for (std::size_t w = 0; w < std::size(r.head); ++w)
            r.head[w] = number(r.key, r.size, 8 * w);
    }
    ends_ = {};
    std::sort(ranked_.begin(), ranked_.end(), less);
}

bool TextSort::less(const Ranked& a, const Ranked& b) {
    for (std::size_t w = 0; w < std::size(a.head); ++w)
        if (a.head[w] != b.head[w])
            return a.head[w] < b.head[w];
    // Equal heads do not prove equal keys: the keys may go on past 32 bytes, or differ only in
    // zero bytes against padding. The whole keys are compared as unsigned bytes.
    const int c = std::string_view(a.key, a.size).compare(std::string_view(b.key, b.size));
    // The index settles ties. std::sort is not stable, and without this equal texts could lose the
    // order they were added in.
    return c != 0 ? c < 0 : a.index < b.index;
}

void TextSort::mergeInParts(std::vector<TextSort>& runs, std::size_t parts, const Place& place) {
    std::uint32_t offset = 0;
    // With runs of 3 and 2 texts, the second run's indices 0 and 1 become 3 and 4. This comes
    // before any comparison between runs, because less() settles ties by index and equal texts of
    // an earlier run must come first. Each run stays sorted, as all its indices move by the same
    // amount.
    for (TextSort& run : runs) {
        for (Ranked& r : run.ranked_)
            r.index += offset;
        offset += std::uint32_t(run.ranked_.size());
    }
    if (runs.empty() || parts == 0)
        return;
    // The parts are cut at texts of the longest run: cuts[p][r] is where part p begins in
    // run r. The order is total, so every run is cut at the same place of the merged order.
    const std::vector<Ranked>& longest =
        std::max_element(runs.begin(), runs.end(), [](const TextSort& a, const TextSort& b) {
            return a.ranked_.size() < b.ranked_.size();
        })->ranked_;
    // If the longest run is empty they all are, and place is not called.
    if (longest.empty())
        return;
    // The first row stays all zeros: part 0 begins at the start of each run.
    std::vector<std::vector<std::size_t>> cuts(parts + 1, std::vector<std::size_t>(runs.size()));
    for (std::size_t p = 1; p <= parts; ++p) {
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::vector<Ranked>& run = runs[r].ranked_;
            // With 10 texts in the longest run and 4 parts, the cuts fall at its texts 2, 5 and 7.
            // With more parts than texts some cuts coincide, and the parts between them are empty.
            cuts[p][r] =
                p == parts
                    ? run.size()
                    : std::size_t(std::lower_bound(run.begin(), run.end(),
                                                   longest[longest.size() * p / parts], less) -
                                  run.begin());
        }
    }
    // Runs on several threads at once. It only reads the runs and the cuts, and keeps its own
    // positions in next; place is called from these threads too, so it must cope with calls side
    // by side.
    const auto mergePart = [&](std::size_t p) {
        std::vector<std::size_t> next = cuts[p];
        // The texts before this part are those before its cut in each run: cuts at 2 and 3 in two
        // runs make it begin at place 5 of the merged order.
        const std::size_t at = std::accumulate(next.begin(), next.end(), std::size_t(0));
        std::vector<std::size_t> indices;
        indices.reserve(std::accumulate(cuts[p + 1].begin(), cuts[p + 1].end(), std::size_t(0)) -
                        at);
        for (;;) {
            const Ranked* first = nullptr;
            std::size_t from = 0;
            // Takes the smallest of the runs' next entries, passing over runs that have reached
            // the next part's cut.
            for (std::size_t r = 0; r < runs.size(); ++r) {
                if (next[r] == cuts[p + 1][r])
                    continue;
                const Ranked& candidate = runs[r].ranked_[next[r]];
                if (!first || less(candidate, *first)) {
                    first = &candidate;
                    from = r;
                }
            }
            if (!first)
                break;
            indices.push_back(first->index);
            ++next[from];
        }
        place(at, indices);
    };
    std::vector<std::future<void>> merging;
    for (std::size_t p = 1; p < parts; ++p)
        merging.push_back(std::async(std::launch::async, mergePart, p));
    // The calling thread merges the first part itself instead of only waiting.
    mergePart(0);
    for (std::future<void>& part : merging)
        part.get();
}

std::vector<std::size_t> TextSort::order() const {
    std::vector<std::size_t> indices;
    indices.reserve(ranked_.size());
    for (const Ranked& r : ranked_)
        indices.push_back(r.index);
    return indices;
}
