#pragma once

#include "csvcolumn.h"
#include "platform/keyedfile.h"

#include <QByteArray>

// One record as a line of the file, CRLF included: texts quoted with their quotes
// doubled and trailing blanks removed, numbers bare, amounts with two decimals.
QByteArray csvLine(const Row& row, const CsvColumns& columns);
