#pragma once

#include "platform/store/itemidentity.h"

#include <QString>
#include <vector>

enum class LabelStock : int;
struct ItemRecord;

// Which items a label sheet prints, and whether each label carries its item's code.
struct LabelChoices {
    enum class Items { All, Room, Chosen };
    Items items = Items::All;
    QString room{}; // of Items::Room
    // The items the main window has chosen (the shown one), or the tool's --items.
    std::vector<ItemIdentity> chosen{};
    bool codes = false; // the QR code of the item number, beside its title and number
};

// Whether the item is one of the chosen.
bool labelChosen(const LabelChoices& choices, const ItemRecord& item);

// The one label of a box: its stock, the label of the first sheet it takes, and the items in
// the box, all listed as far as they fit, all in its code.
struct BoxLabelChoices {
    LabelStock stock{};
    int start = 1;
    LabelChoices items{.items = LabelChoices::Items::Room};
};
