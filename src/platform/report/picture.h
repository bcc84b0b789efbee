#pragma once

#include "platform/keyedfile.h"

#include <QString>

// Display pictures: "@s45" a text cut to 45 characters, "@n5" a whole number of at
// most 5 digits, "N$11.2B" an amount in hundredths with a dollar sign and two
// decimals (B: blank when zero), "D2" a standard day number, or a text of its
// digits, as month/day/year.
// An empty picture shows the value as it stands.
QString formatPicture(const QString& picture, const FieldValue& value);
// Whether the picture shows a number or an amount.
bool showsNumber(const QString& picture);
