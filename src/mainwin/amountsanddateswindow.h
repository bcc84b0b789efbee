#pragma once

#include "platform/amountsanddates.h"

// "Amounts and Dates": the currency symbol, the decimal mark and the order of dates the
// windows and printed pages use. True, and the choice in chosen, when the user chose OK.
bool chooseAmountsAndDates(AmountsAndDates& chosen);
