#pragma once

#include "itemcsvfile.h"
#include "storage/itemfile.h"

#include <QString>

// The conversions' own declaration of an item file: the source of an export, the
// target of an import. The main window's ZEPHIRA is never touched by them.
extern ItemRecord IN;
extern ItemFile ZEPHIRA1;

// Whole paths of any length: a path cut to a width would name another file.
extern QString SOURCENAME;
extern QString TARGETNAME;
extern QString ZEPH1FILE;
extern QString CSVFILE;

// Writes an item file the user picks as a comma-delimited file beside it.
void TOCSV();
// Builds a new item file from a comma-delimited file the user picks.
void FROMCSV();

// The conversions without their dialogs, from SOURCENAME to TARGETNAME as set by the
// caller; messages go through the modal seam as always. The export opens its source
// with the given mode.
void exportToCsv(int sourceOpenMode);
void importFromCsv();
