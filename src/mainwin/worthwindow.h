#pragma once

#include "platform/store/worthtable.h"

#include <QString>
#include <optional>

// Control names of the "Worth and Status" window.
namespace WorthFeq {
inline constexpr const char* REPLACEMENTCOST = "WORTH_REPLACEMENTCOST";
inline constexpr const char* APPRAISEDVALUE = "WORTH_APPRAISEDVALUE";
inline constexpr const char* APPRAISALDATE = "WORTH_APPRAISALDATE";
inline constexpr const char* APPRAISER = "WORTH_APPRAISER";
inline constexpr const char* WARRANTYENDS = "WORTH_WARRANTYENDS";
inline constexpr const char* STATUS = "WORTH_STATUS";
inline constexpr const char* STATUSDATE = "WORTH_STATUSDATE";
inline constexpr const char* STATUSNOTE = "WORTH_STATUSNOTE";
inline constexpr const char* LASTSEEN = "WORTH_LASTSEEN";
inline constexpr const char* SEENTODAY = "WORTH_SEENTODAY";
inline constexpr const char* OK = "WORTH_OK";
inline constexpr const char* CANCEL = "WORTH_CANCEL";
} // namespace WorthFeq

// Edits the item's worth and status; the row as edited when OK changed it, nothing when
// the window was left with Cancel or without a change. A text that is no amount or date
// is told, naming its field, and the window stays open on it.
std::optional<WorthRow> runWorthWindow(const WorthRow& saved, const QString& itemTitle);
