/*
 * Picks items of one kind out of a page by testing each variant, and returns them in drawing order
 * as copies, except for the single text lookup.
 */
#include "displaylist.h"

namespace {
template <class Item> std::vector<Item> itemsOf(const std::vector<PageItem>& items) {
    std::vector<Item> found;
    for (const PageItem& item : items)
        if (const auto* one = std::get_if<Item>(&item))
            found.push_back(*one);
    return found;
}
} // namespace

std::vector<TextRun> Page::texts() const {
    return itemsOf<TextRun>(items);
}

std::vector<PhotoItem> Page::photos() const {
    return itemsOf<PhotoItem>(items);
}

QStringList Page::textList() const {
    QStringList list;
    for (const TextRun& run : texts())
        list << run.text;
    return list;
}

// The pointer leads into items itself, so it holds only while that vector is unchanged.
const TextRun* Page::find(const QString& text) const {
    for (const PageItem& item : items)
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text == text)
            return run;
    return nullptr;
}
