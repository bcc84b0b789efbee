#pragma once

#include "platform/amountsanddates.h"
#include "platform/keyedfile.h"

#include <QString>
#include <optional>

// Display pictures: "@s45" a text of at most 45 characters (a longer one shows its
// first 44 and "…"), "@n5" a whole number of at most 5 digits, "N$11.2B" an amount
// in hundredths with a currency sign and two decimals (B: blank when zero), "D2" a
// standard day number, or a text of its digits, as a date; amounts and dates as written says.
// An empty picture shows the value as it stands.
QString formatPicture(const QString& picture, const FieldValue& value,
                      const AmountsAndDates& written);
// The day number a date field holds as digits, as "D2" shows it; none for any other text.
std::optional<long> dayNumber(const FieldValue& value);
// Whether the picture shows a number or an amount.
bool showsNumber(const QString& picture);
