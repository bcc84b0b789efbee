#pragma once

// Control names of the window that asks the day of the report of items not seen since.
namespace NotSeenFeq {
inline constexpr const char* SINCE = "NOTSEEN_SINCE";
inline constexpr const char* OK = "NOTSEEN_OK";
inline constexpr const char* CANCEL = "NOTSEEN_CANCEL";
} // namespace NotSeenFeq

// Asks the day, offering the one asked last, else a year before today; false on Cancel.
// A text that is no date is told and asked again.
bool chooseNotSeenSince(long& day);
