#pragma once

#include "platform/store/itemidentity.h"

#include <QString>
#include <vector>

// Which items a label sheet prints, and whether each label carries its item's code.
struct LabelChoices {
    enum class Items { All, Room, Chosen };
    Items items = Items::All;
    QString room{}; // of Items::Room
    // The items the main window has chosen (the shown one), or the tool's --items.
    std::vector<ItemIdentity> chosen{};
    bool codes = false; // the QR code of the item number, beside its title and number
};
