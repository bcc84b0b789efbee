#pragma once

#include "platform/amountsanddates.h"
#include "platform/store/itemidentity.h"

#include <QStringList>

#include <vector>

class FieldNames;
class Inventory;

// What the insurance inventory prints, as the options window or the tool's flags set it; the
// window offers the last choices again.
struct InsuranceChoices {
    bool photos = true;
    bool thumbnails = false; // the item's other photos too, small
    bool photosOnly = false; // without the receipts and other documents that are pictures
    bool onePerPage = true;
    bool byHeir = false; // items grouped by the field captioned "Heir", not by room
    QStringList rooms;   // the rooms printed; empty prints every room
    Amount limit = Amount::fromHundredths(250000); // items valued above it are listed
    // Only these items, as the main window's list chose them; empty prints every item.
    std::vector<ItemIdentity> items;
};

// The title of the message naming the photos and documents that could not be printed.
inline const QString insuranceMessageTitle = QStringLiteral("Insurance Inventory");

// The rooms of the live items of the open item file, in text order, the blank one left out.
QStringList roomsOfItems(Inventory& inventory);

// The options window, which sets the choices on Print; false when it was left with Cancel.
// With several items chosen it offers to print those only.
bool chooseInsuranceOptions(InsuranceChoices& choices, const FieldNames& names,
                            Inventory& inventory, const std::vector<ItemIdentity>& chosen = {},
                            const AmountsAndDates& written = {});

// Names of the options window's controls.
namespace InsuranceFeq {
inline constexpr const char* PHOTOS = "INSURANCE_PHOTOS";
inline constexpr const char* THUMBNAILS = "INSURANCE_THUMBNAILS";
inline constexpr const char* PHOTOSONLY = "INSURANCE_PHOTOSONLY";
inline constexpr const char* ONEPERPAGE = "INSURANCE_ONEPERPAGE";
inline constexpr const char* ASMANYASFIT = "INSURANCE_ASMANYASFIT";
inline constexpr const char* BYROOM = "INSURANCE_BYROOM";
inline constexpr const char* BYHEIR = "INSURANCE_BYHEIR";
inline constexpr const char* ALLROOMS = "INSURANCE_ALLROOMS";
inline constexpr const char* ROOMS = "INSURANCE_ROOMS";
inline constexpr const char* LIMIT = "INSURANCE_LIMIT";
inline constexpr const char* CHOSENONLY = "INSURANCE_CHOSENONLY";
inline constexpr const char* OK = "INSURANCE_OK";
inline constexpr const char* CANCEL = "INSURANCE_CANCEL";
} // namespace InsuranceFeq
