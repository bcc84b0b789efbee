#pragma once

#include "platform/fixedtext.h"
#include "platform/queue.h"

#include <QString>

#include <vector>

// The custom report's choices: kept while the program runs, blank and off at start.
extern bool PRINTTITLE, PRINTSTAR1, PRINTSTAR2, PRINTSTAR3, PRINTCATEGORY, PRINTREVIEW, PRINTRATING,
    PRINTLOCATION, PRINTDIRECTOR, PRINTPRODUCER, PRINTLENGTH, PRINTVALUE, PRINTDATE, PRINTCONDITION,
    PRINTCUSTOM1, PRINTCUSTOM2, PRINTBIGREVIEW, PRINTCAST;
extern FixedText<40> CUSTOMKEY;
extern FixedText<100> RANGELOW;
extern FixedText<100> RANGEHIGH;

// One check box of the options window: its flag, its control name, the field name it
// carries (0: the fixed text) and its place.
struct CustomField {
    bool* chosen;
    const char* name;
    int caption;
    const char* text;
    int x;
    int y;
};
const std::vector<CustomField>& customFields();
// The check box's text: the user's name for the field, or the fixed text.
QString customFieldText(const CustomField& field);

// The distinct values of the sort field, offered in both range lists.
struct CustomEntry {
    FixedText<150> QUEUEKEY;
};
extern Queue<CustomEntry> CUSTOMQUEUE;

// What is wrong with the range for the chosen sort field (a limit of an amount field
// that is no amount); empty when the report can run.
QString customRangeProblem();

// Refills CUSTOMQUEUE from the item file with the values of the field CUSTOMKEY names.
void fillCustomQueue();
