#pragma once

#include "platform/store/itemidentity.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Control names of the windows of "Check a Room...".
namespace RoomCheckFeq {
inline constexpr const char* ROOM = "CHECK_ROOM";
inline constexpr const char* START = "CHECK_START";
inline constexpr const char* ITEM = "CHECK_ITEM";
inline constexpr const char* SEEN = "CHECK_SEEN";
inline constexpr const char* SKIP = "CHECK_SKIP";
inline constexpr const char* NOTSEEN = "CHECK_NOTSEEN";
inline constexpr const char* PRINT = "CHECK_PRINT";
inline constexpr const char* CLOSE = "CHECK_CLOSE";
} // namespace RoomCheckFeq

// One item of the room as the check shows it.
struct CheckedItem {
    ItemIdentity item;
    QString title;
    QString details; // brand, model, location and the day it was last seen
};

// Asks which of the rooms to check; none on Cancel.
std::optional<QString> chooseRoomToCheck(const QStringList& rooms);

// Steps through the room's items: S (Seen) marks the one shown seen today through markSeen,
// which says whether that was saved; K (Skip) goes on. At the end the items not seen are
// listed, and print prints them. Returns how many were marked seen.
int runRoomCheck(const QString& room, const std::vector<CheckedItem>& items,
                 const std::function<bool(ItemIdentity)>& markSeen,
                 const std::function<void()>& print);
