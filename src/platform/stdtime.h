#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>

// Standard day numbers count days from 28 December 1800 (1 January 1801 is 4,
// 0 is no date); standard times are hundredths of a second since midnight plus
// one (0 is no time).
namespace StdTime {
long dayNumber(const QDate& date);
QDate date(long dayNumber);
// A day number in the usual form of fields and printed pages, month/day/four-digit year;
// empty for no date.
QString dateText(long dayNumber);
long timeNumber(const QTime& time);

long today();
long clock();
// The moment today() and clock() are read from, local time.
QDateTime now();

// Tests fix the moment the stamps see; an empty function restores the real clock.
void setNow(std::function<QDateTime()> now);
} // namespace StdTime
