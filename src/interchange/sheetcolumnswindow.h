#pragma once

#include "sheetimport.h"

#include <optional>

class FieldNames;

// The window "Spreadsheet Columns": the first rows of a table, each column's field (guessed
// from its header, changed or left out by the user) and how its amounts and dates are
// written. Nothing when the user cancelled.
std::optional<SheetImportOptions> chooseSheetColumns(const QString& source, const SheetStart& start,
                                                     const FieldNames& names);

// "Import Spreadsheet...": asks for the table and its columns, builds the new item file
// beside it, named as the CSV import names its own (never the item file in use), and tells
// what it made.
void importSpreadsheet(const FieldNames& names, const QString& fileInUse);
