#pragma once

#include "csvcolumn.h"
#include "platform/keyedfile.h"

#include <QByteArray>

// One record as a line of the file, CRLF included: texts quoted with their quotes
// doubled and trailing blanks removed, numbers bare, amounts with two decimals.
QByteArray csvLine(const Row& row, const CsvColumns& columns);
// The same line, appended to line, from the fields as an item file stores them: texts cut
// to their column's width as the record cuts them, numbers as their columns hold them.
void appendStoredCsvLine(QByteArray& line, const std::vector<KeyedFile::StoredField>& fields,
                         const CsvColumns& columns);
