#pragma once

#include "chosenchanges.h"
#include "platform/amountsanddates.h"

#include <QStringList>

#include <vector>

class FieldNames;

// The window that asks which fields of the chosen items to set, and to what: only the
// ticked ones are changed. False when it was left with Cancel; change then stays empty.
bool askChosenChange(long count, const FieldNames& names, const QStringList& categories,
                     const QStringList& rooms, std::vector<FieldChange>& change,
                     const AmountsAndDates& written);

inline const QString changeChosenCaption = QStringLiteral("Change Chosen Items");

// Names of the window's controls: a field's box and text end with its column (ItemField).
namespace ChangeChosenFeq {
inline const QString TICK = QStringLiteral("CHANGE_TICK_%1");
inline const QString TEXT = QStringLiteral("CHANGE_TEXT_%1");
inline constexpr const char* CHANGE = "CHANGE_OK";
inline constexpr const char* CANCEL = "CHANGE_CANCEL";
} // namespace ChangeChosenFeq
