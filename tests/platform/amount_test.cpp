/*
 * Checks how an amount, held as a whole number of hundredths, is written as text, read from typing
 * and measured in digits.
 */
#include "platform/amount.h"
#include "qtprinting.h"

#include <gtest/gtest.h>

namespace {
struct AmountCase {
    std::int64_t hundredths;
    const char* plain;
    const char* currency;
};

// GoogleTest finds this by its name and uses it to show a case by its plain text.
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.plain;
}

class AmountText : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountText, WritesPlainAndCurrencyForms) {
    const Amount a = Amount::fromHundredths(GetParam().hundredths);
    EXPECT_EQ(a.toPlainText(), QString::fromLatin1(GetParam().plain));
    EXPECT_EQ(a.toCurrencyText(), QString::fromLatin1(GetParam().currency));
    EXPECT_EQ(Amount::parse(a.toPlainText()), a);
}

// Zero has a plain form but an empty currency form.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountText,
    testing::Values(AmountCase{0, "0.00", ""}, AmountCase{123450, "1234.50", "$1,234.50"},
                    AmountCase{-2000, "-20.00", "-$20.00"}, AmountCase{5, "0.05", "$0.05"},
                    AmountCase{99999999999, "999999999.99", "$999,999,999.99"}));

TEST(AmountParse, AcceptsTypedFormsAndRefusesOthers) {
    EXPECT_EQ(Amount::parse("$1,234.5")->hundredths(), 123450);
    EXPECT_EQ(Amount::parse(".5")->hundredths(), 50);
    EXPECT_EQ(Amount::parse(" 12 ")->hundredths(), 1200);
    // A comma is accepted as a thousands mark before three digits, so 1,23 and 12,5 are refused,
    // not guessed at.
    for (const char* bad : {"", "abc", "1.234", "1,23", "12a", "--1", "1.2.3", "12,50", "12,5",
                            "1.234,56", "1 234,56"})
        EXPECT_FALSE(Amount::parse(bad).has_value()) << bad;
}

TEST(AmountDigits, NineDigitsFitAndTenDoNot) {
    // The digits counted are those of the hundredths: 9,999,999.99 has nine. A minus sign takes no
    // place.
    EXPECT_TRUE(Amount::fromHundredths(999999999).fitsDigits(9));
    EXPECT_FALSE(Amount::fromHundredths(1000000000).fitsDigits(9));
    EXPECT_TRUE(Amount::fromHundredths(-9999999).fitsDigits(7));
}
} // namespace
