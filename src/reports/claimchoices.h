#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

// Which items a loss claim lists: the items of these numbers, or of these rooms.
struct ClaimChoices {
    std::vector<std::int64_t> items;
    QStringList rooms;
    bool photos = false;

    bool isEmpty() const { return items.empty() && rooms.isEmpty(); }
};
