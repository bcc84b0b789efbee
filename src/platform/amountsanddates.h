#pragma once

#include "platform/amount.h"

#include <QDate>
#include <QString>
#include <optional>

// How the user reads and types amounts and dates, in every window and on every printed
// page. The item file, CSV files, archives and trovella-tool keep their own forms
// ("1234.50", day numbers) whatever is chosen.
struct AmountsAndDates {
    enum class DecimalMark { Point, Comma };
    enum class DateOrder { MonthDayYear, DayMonthYear };

    QString currency = QStringLiteral("$");
    DecimalMark mark = DecimalMark::Point;
    DateOrder dates = DateOrder::MonthDayYear;

    enum class Zero { Blank, Shown };
    // "$1,234.50", "-$20.00" with the point; "1.234,50 €" with the comma; zero blank unless
    // shown ("$0.00").
    QString currencyText(Amount amount, Zero zero = Zero::Blank) const;
    // "1234.50" or "1234,50": no grouping, no symbol.
    QString plainText(Amount amount) const;
    // A typed amount: an optional sign and currency symbol, the decimal mark with at most two
    // decimals, and the other mark only between groups of three digits; any other text is
    // no amount, never read as another.
    std::optional<Amount> readAmount(const QString& typed) const;
    // "Type it as ..." the way to write an amount, for a message.
    QString amountForm() const;

    // "01/15/2024" or "15.01.2024"; empty for no date.
    QString dateText(long dayNumber) const;
    // A typed date in the chosen order (two-digit years the latest such year not after
    // thisYear) or as 2024-01-15; invalid when it is none.
    QDate readDate(const QString& typed, int thisYear) const;
    // The way to write a date, for a message.
    QString dateForm() const;

    bool operator==(const AmountsAndDates&) const = default;
};

// The choice the settings file keeps; the defaults where it keeps none or one not known.
AmountsAndDates readAmountsAndDates(const QString& settingsFile);
// False when the settings file could not be written.
bool keepAmountsAndDates(const QString& settingsFile, const AmountsAndDates& chosen);
