#pragma once

#include "platform/fixedtext.h"
#include "platform/queue.h"

// The custom report's choices: kept while the program runs, blank and off at start.
extern bool PRINTTITLE, PRINTSTAR1, PRINTSTAR2, PRINTSTAR3, PRINTCATEGORY, PRINTREVIEW, PRINTRATING,
    PRINTLOCATION, PRINTDIRECTOR, PRINTPRODUCER, PRINTLENGTH, PRINTVALUE, PRINTDATE, PRINTCONDITION,
    PRINTCUSTOM1, PRINTCUSTOM2, PRINTBIGREVIEW, PRINTCAST;
extern FixedText<40> CUSTOMKEY;
extern FixedText<100> RANGELOW;
extern FixedText<100> RANGEHIGH;

// The distinct values of the sort field, offered in both range lists.
struct CustomEntry {
    FixedText<150> QUEUEKEY;
};
extern Queue<CustomEntry> CUSTOMQUEUE;

// Refills CUSTOMQUEUE from the item file with the values of the field CUSTOMKEY names.
void fillCustomQueue();
