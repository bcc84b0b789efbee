#pragma once

#include <QString>
#include <vector>

// One column of a comma-delimited file. Texts are quoted on writing and carried as
// QString; the numbers are carried as integers, amounts in hundredths.
struct CsvColumn {
    enum Kind { Text, Byte, Long, Amount };
    Kind kind = Text;
    // Characters for a text, digits (two after the point) for an amount.
    int width = 0;
};

using CsvColumns = std::vector<CsvColumn>;

// Where and why a line could not be read.
struct CsvProblem {
    long line = 0;  // physical line of the file, from 1
    int column = 0; // value on that record, from 1
    QString reason;

    bool isSet() const { return line != 0; }
    // "Line 7, column 3: ..."
    QString text() const;
};
