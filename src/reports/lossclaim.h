#pragma once

#include "claimchoices.h"
#include "reportframe.h"

#include "platform/result.h"
#include "platform/store/worthtable.h"
#include "storage/itemrecord.h"

#include <QStringList>
#include <cstdint>
#include <vector>

class FieldNames;
class Inventory;

// The schedule's columns, as claim forms ask.
const QStringList& claimHeadings();
// One item's line of the schedule under those headings: its age counted from its buy date
// to today, its amounts as plain amounts.
QStringList claimLine(const ItemRecord& item, std::int64_t number, const WorthRow& worth,
                      long today);
// How long ago the buy date was, "3 y 2 m"; empty when the buy date is no date.
QString ageOf(const QString& buyDate, long today);

// The schedule as pages, the claimed items in the order of their numbers, with the totals.
ReportDefinition lossClaim(const ClaimChoices& choices, const FieldNames& names,
                           Inventory& inventory);
// The same schedule as a spreadsheet: a header row, a line an item, a line of totals.
// Written beside target and moved onto it whole; a failure names the file it concerns.
Result writeClaimSpreadsheet(const QString& itemFile, const ClaimChoices& choices,
                             const QString& target);
