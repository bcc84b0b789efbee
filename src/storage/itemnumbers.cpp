#include "itemnumbers.h"

#include <algorithm>

QString itemNumberText(std::int64_t number) {
    return number > 0 ? QStringLiteral("TRV-%1").arg(number) : QString();
}

std::int64_t itemNumberOf(const KeyedFile& file, ItemIdentity item) {
    return holdsItemNumbers(file) ? selectItemNumber(file, item) : 0;
}

std::vector<NumberedItem> readItemNumbers(const KeyedFile& file) {
    return holdsItemNumbers(file) ? selectItemNumbers(file) : std::vector<NumberedItem>{};
}

std::int64_t numberIn(const std::vector<NumberedItem>& numbers, ItemIdentity item) {
    const auto stamps = [](ItemIdentity i) { return std::pair(i.createdDate, i.createdTime); };
    const auto found = std::lower_bound(
        numbers.begin(), numbers.end(), stamps(item),
        [&](const NumberedItem& n, const auto& wanted) { return stamps(n.item) < wanted; });
    return found != numbers.end() && found->item == item ? found->number : 0;
}

bool restoreItemNumbers(KeyedFile& file, const std::vector<NumberedItem>& numbers) {
    return replaceItemNumbers(file, numbers);
}
