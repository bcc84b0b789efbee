#pragma once

#include "platform/fixedtext.h"
#include "platform/queue.h"

#include <QString>

#include <vector>

class FieldNames;
class Inventory;

// The custom report's choices: blank and off at start; the check boxes and the sort field
// are offered again the next time the options window opens.
struct CustomChoices {
    bool PRINTTITLE = false, PRINTSTAR1 = false, PRINTSTAR2 = false, PRINTSTAR3 = false,
         PRINTCATEGORY = false, PRINTREVIEW = false, PRINTRATING = false, PRINTLOCATION = false,
         PRINTDIRECTOR = false, PRINTPRODUCER = false, PRINTLENGTH = false, PRINTVALUE = false,
         PRINTDATE = false, PRINTCONDITION = false, PRINTCUSTOM1 = false, PRINTCUSTOM2 = false,
         PRINTBIGREVIEW = false, PRINTCAST = false;
    FixedText<40> CUSTOMKEY;
    FixedText<100> RANGELOW;
    FixedText<100> RANGEHIGH;
};

// One check box of the options window: its flag, its control name, the field name it
// carries (0: the fixed text) and its place.
struct CustomField {
    bool CustomChoices::*chosen;
    const char* name;
    int caption;
    const char* text;
    int x;
    int y;
};
const std::vector<CustomField>& customFields();
// The check box's text: the user's name for the field, or the fixed text.
QString customFieldText(const CustomField& field, const FieldNames& names);

// The distinct values of the sort field, offered in both range lists.
struct CustomEntry {
    FixedText<150> QUEUEKEY;
};

// What is wrong with the range for the chosen sort field (a limit of an amount field
// that is no amount); empty when the report can run.
QString customRangeProblem(const CustomChoices& choices, const FieldNames& names);

// The values of the field CUSTOMKEY names in the item file, in order, each once.
Queue<CustomEntry> customQueue(const CustomChoices& choices, const FieldNames& names,
                               Inventory& inventory);
