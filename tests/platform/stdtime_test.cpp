/*
 * Checks the conversion of dates and times to numbers, where 0 stands for none, and the current
 * day and time under a replaced clock.
 */
#include "platform/stdtime.h"
#include "qtprinting.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(StdTime, DayNumbersCountFromTheEndOf1800) {
    EXPECT_EQ(StdTime::dayNumber(QDate(1801, 1, 1)), 4);
    EXPECT_EQ(StdTime::dayNumber(QDate()), 0);
    EXPECT_EQ(StdTime::date(StdTime::dayNumber(QDate(2024, 2, 29))), QDate(2024, 2, 29));
    EXPECT_FALSE(StdTime::date(0).isValid());
}

TEST(StdTime, TimesAreHundredthsPlusOne) {
    EXPECT_EQ(StdTime::timeNumber(QTime(0, 0)), 1);
    // This is 8639999 hundredths after midnight, plus one.
    EXPECT_EQ(StdTime::timeNumber(QTime(23, 59, 59, 990)), 8640000);
    EXPECT_EQ(StdTime::timeNumber(QTime()), 0);
}

TEST(StdTime, TodayAndClockFollowAFixedNow) {
    // One second is 100 hundredths, so the clock gives 101.
    StdTime::setNow([] { return QDateTime(QDate(1801, 1, 2), QTime(0, 0, 1)); });
    EXPECT_EQ(StdTime::today(), 5);
    EXPECT_EQ(StdTime::clock(), 101);
    StdTime::setNow({});
}
