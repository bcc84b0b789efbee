/*
 * Converts dates and times to and from standard numbers, and reads the current moment from the
 * system clock or from a function set in its place.
 */
#include "stdtime.h"

#include <QDateTime>

namespace {
const qint64 dayZero = QDate(1800, 12, 28).toJulianDay();

std::function<QDateTime()>& nowFunction() {
    static std::function<QDateTime()> f;
    return f;
}
} // namespace

namespace StdTime {
long dayNumber(const QDate& date) {
    // A date before day zero gives a negative number, which date() turns into no date.
    return date.isValid() ? long(date.toJulianDay() - dayZero) : 0;
}

QDate date(long dayNumber) {
    return dayNumber > 0 ? QDate::fromJulianDay(dayZero + dayNumber) : QDate();
}

QString dateText(long dayNumber) {
    return date(dayNumber).toString(QStringLiteral("MM/dd/yyyy"));
}

long timeNumber(const QTime& time) {
    // One second past midnight is 1000 / 10 + 1 = 101; midnight itself is 1, which keeps 0 free
    // for no time.
    return time.isValid() ? time.msecsSinceStartOfDay() / 10 + 1 : 0;
}

QDateTime now() {
    return nowFunction() ? nowFunction()() : QDateTime::currentDateTime();
}

long today() {
    return dayNumber(now().date());
}
long clock() {
    return timeNumber(now().time());
}

void setNow(std::function<QDateTime()> f) {
    nowFunction() = std::move(f);
}
} // namespace StdTime
