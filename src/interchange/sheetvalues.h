#pragma once

#include "platform/amount.h"

#include <QString>
#include <optional>

// Reading the amounts and dates of a spreadsheet in the forms people and programs write.

enum class DecimalMark { Guess, Point, Comma };

// What a column's amounts tell of their decimal mark: "1,5" and "1.234,56" a comma,
// "1.5" and "1,234.56" a point; "1,234" tells nothing.
class DecimalEvidence {
public:
    void note(const QString& text);
    // The comma when more values tell it than the point; the point otherwise.
    DecimalMark mark() const;

private:
    long point_ = 0;
    long comma_ = 0;
};

// An amount: an optional sign (or parentheses, or a trailing minus), currency signs or a
// three-letter currency code before or after, digits grouped by the other mark, a blank or
// an apostrophe, and at most two decimals. Blank is zero. With why, why not when it is
// none.
std::optional<Amount> readSheetAmount(const QString& text, DecimalMark mark,
                                      QString* why = nullptr);

// A date as a standard day number: 2026-05-01 (a time after it is dropped), month/day/year
// or, with dayFirst, day/month/year (by "/", "-" or "."), a two-digit year being the last
// one not to come, or with the month's English name ("May 1, 2026", "1 May 2026",
// "01-May-26"). Blank is 0; nothing when it is no date.
std::optional<long> readSheetDate(const QString& text, bool dayFirst);
