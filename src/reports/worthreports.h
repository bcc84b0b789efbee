#pragma once

#include "reportframe.h"

class FieldNames;

// The reports of what the items are worth and what became of them.
enum class WorthReport {
    Warranties, // the warranties' ends, soonest first, those past marked
    NotSeen,    // the items not seen since a day, or never
    Gone,       // the items gone, by status and date
    Appraisals, // the appraised items, the oldest appraisal first
};

// The report; notSeenSince is the day the NotSeen report asks about.
// The report; notSeenSince is the day the NotSeen report asks about, and room, when given,
// the one room it lists.
ReportDefinition worthReport(WorthReport which, const FieldNames& names, long notSeenSince = 0,
                             const QString& room = {});
