/*
 * Checks amounts and dates written and read in a chosen currency sign, decimal mark and date
 * order. Three fixed formats run through tables of cases: amounts are written and read back, typed
 * texts are either read exactly or refused, and dates follow the format's order. The last test
 * keeps a format in the settings file and reads it again.
 */
#include "platform/amountsanddates.h"
#include "platform/stdtime.h"
#include "qtprinting.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

namespace {
using Mark = AmountsAndDates::DecimalMark;
using Order = AmountsAndDates::DateOrder;

// The default format writes dollars with a decimal point and dates with the month first.
const AmountsAndDates usual;
const AmountsAndDates european{QStringLiteral("€"), Mark::Comma, Order::DayMonthYear};
const AmountsAndDates pounds{QStringLiteral("£"), Mark::Point, Order::DayMonthYear};

// One amount with the two texts it must give in a format.
struct Written {
    const AmountsAndDates* format;
    std::int64_t hundredths;
    const char* currency;
    const char* plain;
};

TEST(AmountsAndDates, WriteAmountsAsChosen) {
    const Written rows[] = {
        {&usual, 123450, "$1,234.50", "1234.50"},
        {&usual, -2000, "-$20.00", "-20.00"},
        {&usual, 0, "", "0.00"},
        {&european, 1250, "12,50 €", "12,50"},
        {&european, 123456, "1.234,56 €", "1234,56"},
        {&european, -5, "-0,05 €", "-0,05"},
        {&pounds, 99999999999, "£999,999,999.99", "999999999.99"},
    };
    for (const Written& r : rows) {
        const Amount a = Amount::fromHundredths(r.hundredths);
        EXPECT_EQ(r.format->currencyText(a), QString::fromUtf8(r.currency)) << r.currency;
        EXPECT_EQ(r.format->plainText(a), QString::fromUtf8(r.plain)) << r.plain;
        EXPECT_EQ(r.format->readAmount(r.format->plainText(a)), a) << r.plain;
        // Zero is written as an empty currency text, which leaves no amount to read back.
        if (!a.isZero()) {
            EXPECT_EQ(r.format->readAmount(r.format->currencyText(a)), a) << r.currency;
        }
    }
    // The usual form is the amount's own, which files keep.
    for (std::int64_t h : {0LL, 5LL, -2000LL, 123450LL, 99999999999LL}) {
        const Amount a = Amount::fromHundredths(h);
        EXPECT_EQ(usual.currencyText(a), a.toCurrencyText());
        EXPECT_EQ(usual.plainText(a), a.toPlainText());
    }
}

// A typed text and the hundredths it must give; no value means the text must be refused.
struct Typed {
    const AmountsAndDates* format;
    const char* text;
    std::optional<std::int64_t> hundredths;
};

TEST(AmountsAndDates, ReadTypedAmountsNeverAsAnotherAmount) {
    // A mark is never taken for the other kind. In the European format 1.234 is 1234.00, as the
    // point stands before three digits, while 12.50 is refused instead of becoming 1250. Another
    // currency's sign is refused too.
    const Typed rows[] = {
        {&european, "12,50", 1250},
        {&european, "12,5", 1250},
        {&european, "1.234,56", 123456},
        {&european, "12,50 €", 1250},
        {&european, "€12", 1200},
        {&european, "-3,00 €", -300},
        {&european, "1.234", 123400},
        {&european, "12.50", std::nullopt},
        {&european, "1,234.56", std::nullopt},
        {&european, "1 234,56", std::nullopt},
        {&european, "12,505", std::nullopt},
        {&european, "$12", std::nullopt},
        {&usual, "12.50", 1250},
        {&usual, "$1,234.5", 123450},
        {&usual, "12,50", std::nullopt},
        {&usual, "12,5", std::nullopt},
        {&usual, "1.234,56", std::nullopt},
        {&usual, "1 234,56", std::nullopt},
        {&pounds, "£12.50", 1250},
        {&pounds, "12,50", std::nullopt},
        {&pounds, "--1", std::nullopt},
    };
    for (const Typed& r : rows) {
        const std::optional<Amount> read = r.format->readAmount(QString::fromUtf8(r.text));
        if (r.hundredths) {
            EXPECT_EQ(read, Amount::fromHundredths(*r.hundredths)) << r.text;
        } else {
            EXPECT_FALSE(read.has_value()) << r.text;
        }
    }
}

// A typed date and the date it must give; a null QDate means it must be refused, as two null dates
// compare equal.
struct DateRow {
    const AmountsAndDates* format;
    const char* typed;
    QDate read;
};

TEST(AmountsAndDates, WriteAndReadDatesInTheChosenOrder) {
    const long day = StdTime::dayNumber(QDate(2024, 1, 15));
    EXPECT_EQ(usual.dateText(day), "01/15/2024");
    EXPECT_EQ(european.dateText(day), "15.01.2024");
    EXPECT_EQ(european.dateText(0), "");
    // The order is never swapped to make a date fit: 01/15/2024 with the day first would need a
    // month 15. Slashes or points will do in the European format, but not both in one date.
    const DateRow rows[] = {
        {&european, "15.01.2024", QDate(2024, 1, 15)},
        {&european, "15/1/24", QDate(2024, 1, 15)},
        {&european, "3.4.99", QDate(1999, 4, 3)},
        {&european, "2024-01-15", QDate(2024, 1, 15)},
        {&european, "01/15/2024", QDate()},
        {&european, "15.01/2024", QDate()},
        {&usual, "01/15/2024", QDate(2024, 1, 15)},
        {&usual, "3/4/99", QDate(1999, 3, 4)},
        {&usual, "15.01.2024", QDate()},
        {&usual, "15/01/2024", QDate()},
    };
    // The year 2026 passed in settles years of two digits: 24 becomes 2024 and 99 becomes 1999.
    for (const DateRow& r : rows)
        EXPECT_EQ(r.format->readDate(QString::fromUtf8(r.typed), 2026), r.read) << r.typed;
}

TEST(AmountsAndDates, AreKeptInTheSettingsFile) {
    const QString& file = settingsFile;
    // With nothing kept yet, reading gives the usual format.
    EXPECT_EQ(readAmountsAndDates(file), usual);
    ASSERT_TRUE(keepAmountsAndDates(file, european));
    EXPECT_EQ(readAmountsAndDates(file), european);
    // Keeping the usual format must replace the European one, not be passed over as a default.
    ASSERT_TRUE(keepAmountsAndDates(file, usual));
    EXPECT_EQ(readAmountsAndDates(file), usual);
}
} // namespace
