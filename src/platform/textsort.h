#pragma once

#include <QStringView>

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

// Orders texts in the text order of textorder.h, equal texts keeping the order they were
// added in. Consecutive runs of texts may each be sorted on a thread of its own and then
// merged, giving the order one sort of them all would give.
class TextSort {
public:
    void add(QStringView text);
    // The text in UTF-8, ordered as it is decoded.
    void add(std::string_view utf8);
    // Room for this many texts and bytes of their keys.
    void reserve(std::size_t texts, std::size_t keyBytes);
    void sort();
    // The indices of the texts in their order.
    std::vector<std::size_t> order() const;
    // Merges consecutive sorted runs, the indices of each counting on from the end of the
    // run before, in `parts` stretches of the merged order side by side, each on a thread of
    // its own: place(at, indices) is given each part's indices, those of the texts at `at`
    // and on. The runs are spent.
    using Place = std::function<void(std::size_t at, const std::vector<std::size_t>& indices)>;
    static void mergeInParts(std::vector<TextSort>& runs, std::size_t parts, const Place& place);

private:
    // The first 32 key bytes as numbers settle most comparisons in the array, without a
    // look at the keys, which stand elsewhere in memory: neighbours in a list of household
    // names often share their first sixteen bytes.
    struct Ranked {
        std::uint64_t head[4];
        const char* key;
        std::uint32_t size;
        std::uint32_t index;
    };
    static bool less(const Ranked& a, const Ranked& b);

    // The key bytes, in a list node: it keeps its place when the sort is moved.
    std::list<std::string> keys_{1};
    std::vector<std::size_t> ends_;
    std::vector<Ranked> ranked_;
};
