#pragma once

#include <QStringView>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

// Orders texts in the text order of textorder.h, equal texts keeping the order they were
// added in. Consecutive runs of texts may each be sorted on a thread of its own and then
// merged, giving the order one sort of them all would give.
class TextSort {
public:
    void add(QStringView text);
    void sort();
    // Merges the sorted run of texts that follows these; its indices then count on from
    // the end of these.
    void merge(TextSort&& next);
    // The indices of the texts in their order.
    std::vector<std::size_t> order() const;
    // Numbers the sorted texts in their order, for texts that have been put in it.
    void numberInOrder();

private:
    // The first sixteen key bytes as two numbers settle most comparisons in the array.
    struct Ranked {
        std::uint64_t head, next;
        const char* key;
        std::uint32_t size;
        std::uint32_t index;
    };
    static bool less(const Ranked& a, const Ranked& b);

    // The key bytes; list nodes keep their place when merged.
    std::list<std::string> keys_{1};
    std::vector<std::size_t> ends_;
    std::vector<Ranked> ranked_;
};
