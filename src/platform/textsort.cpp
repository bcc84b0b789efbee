#include "textsort.h"

#include "textorder.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

void TextSort::add(QStringView text) {
    appendSortKey(keys_.back(), text);
    ends_.push_back(keys_.back().size());
}

void TextSort::sort() {
    const std::string& bytes = keys_.back();
    const auto number = [](const char* key, std::size_t size, std::size_t from) {
        std::uint64_t n = 0;
        for (std::size_t b = from; b < from + 8; ++b)
            n = n << 8 | (b < size ? std::uint8_t(key[b]) : 0);
        return n;
    };
    ranked_.resize(ends_.size());
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        const char* key = bytes.data() + begin;
        const std::size_t size = ends_[i] - begin;
        ranked_[i] = {number(key, size, 0), number(key, size, 8), key, std::uint32_t(size),
                      std::uint32_t(i)};
    }
    ends_ = {};
    std::sort(ranked_.begin(), ranked_.end(), less);
}

bool TextSort::less(const Ranked& a, const Ranked& b) {
    if (a.head != b.head)
        return a.head < b.head;
    if (a.next != b.next)
        return a.next < b.next;
    const int c = std::string_view(a.key, a.size).compare(std::string_view(b.key, b.size));
    return c != 0 ? c < 0 : a.index < b.index;
}

void TextSort::merge(TextSort&& next) {
    for (Ranked& r : next.ranked_)
        r.index += std::uint32_t(ranked_.size());
    std::vector<Ranked> merged;
    merged.reserve(ranked_.size() + next.ranked_.size());
    std::merge(ranked_.begin(), ranked_.end(), next.ranked_.begin(), next.ranked_.end(),
               std::back_inserter(merged), less);
    ranked_ = std::move(merged);
    keys_.splice(keys_.begin(), next.keys_);
    next.ranked_.clear();
}

void TextSort::numberInOrder() {
    for (std::size_t i = 0; i < ranked_.size(); ++i)
        ranked_[i].index = std::uint32_t(i);
}

std::vector<std::size_t> TextSort::order() const {
    std::vector<std::size_t> indices;
    indices.reserve(ranked_.size());
    for (const Ranked& r : ranked_)
        indices.push_back(r.index);
    return indices;
}
