#pragma once

#include "sheetvalues.h"

#include "platform/result.h"

#include <QString>
#include <QStringList>
#include <vector>

class FieldNames;

// Builds a new item file from a table another program saved: a header row, then one item
// a row. Every value is read before anything is written; the new file is built beside its
// target and takes its name whole.

struct SheetImportOptions {
    QString source;
    QString target;
    // Each column's field (ItemField, or noField to leave it out); empty: guessed from the
    // header.
    std::vector<int> fields;
    // Guess: each amount column's own, from its values.
    DecimalMark decimalMark = DecimalMark::Guess;
    bool dayFirst = false;
    // The values not read that the message lists; it says how many more there are.
    int problemsListed = 40;
    // The item file the main window has open, which is never replaced; empty when none.
    QString fileInUse = {};
};

// The header and first rows of a table, for choosing the fields; a failure told.
struct SheetStart {
    QStringList headers;
    std::vector<QStringList> rows;
};
Result readSheetStart(const QString& source, int rows, SheetStart& out);

// A value that could not be read: the physical line its row begins on and its column, from 1.
struct SheetProblem {
    long line = 0;
    int column = 0;
    QString header;
    QString value;
    QString reason;
    // "Line 7, column 3 (Price): "12,x": it is not an amount"
    QString text() const;
};

// What an import did beside its result.
struct SheetOutcome {
    long items = 0;
    // Whether the new item file took its name.
    bool written = false;
    bool cancelled = false;
    std::vector<SheetProblem> problems;
};

// Imports the table; every failure, every value not read and a cancel are told through the
// modal seam, the progress in the window "Importing Spreadsheet", whose Cancel leaves the
// target as it was (a cancel is no failure).
Result importSheet(const SheetImportOptions& options, const FieldNames& names,
                   SheetOutcome& outcome);
