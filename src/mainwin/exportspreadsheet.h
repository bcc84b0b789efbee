#pragma once

#include <QString>

class FieldNames;

// "Export Spreadsheet...": asks where, then writes every field of every live item of
// itemFile as a spreadsheet, under the user's names if the user wants them, telling what
// it wrote or why it could not.
void exportSpreadsheetOf(const QString& itemFile, const FieldNames& names);
