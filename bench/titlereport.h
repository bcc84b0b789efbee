#pragma once

#include "reports/reportframe.h"

// A report of the title report's shape: one detail band per live item in the order
// of the title key, with the item, room, category and value.
ReportDefinition titleListReport();
