#pragma once

#include "lossclaim.h"

#include <QString>
#include <QStringList>

// Control names of the window that asks what a loss claim lists.
namespace ClaimFeq {
inline constexpr const char* SHOWNITEM = "CLAIM_SHOWNITEM";
inline constexpr const char* ROOM = "CLAIM_ROOM";
inline constexpr const char* ROOMS = "CLAIM_ROOMS";
inline constexpr const char* PHOTOS = "CLAIM_PHOTOS";
inline constexpr const char* SPREADSHEET = "CLAIM_SPREADSHEET";
inline constexpr const char* OK = "CLAIM_OK";
inline constexpr const char* CANCEL = "CLAIM_CANCEL";
} // namespace ClaimFeq

// The items a claim may list: those the window shows chosen, by their numbers and titles
// (none when no saved item is), and the rooms of the file.
struct ClaimCandidates {
    std::vector<std::int64_t> numbers;
    QString titles;
    QStringList rooms;
};

// Asks for the chosen items or a room, with photos or not, and whether a spreadsheet is to
// be saved too; false on Cancel.
bool chooseClaim(ClaimChoices& choices, const ClaimCandidates& candidates, bool& spreadsheet);
