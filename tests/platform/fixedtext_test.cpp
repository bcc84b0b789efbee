/*
 * Checks a text type of fixed width that pads with blanks, cuts what is too long and counts its
 * width in UTF-16 units.
 */
#include "platform/fixedtext.h"
#include "qtprinting.h"

#include <gtest/gtest.h>

TEST(FixedText, PadsCutsAndComparesWithoutTrailingBlanks) {
    FixedText<5> t = "ab";
    EXPECT_EQ(t.text(), QStringLiteral("ab   "));
    EXPECT_EQ(t.trimmed(), QStringLiteral("ab"));
    t = "abcdefgh";
    EXPECT_EQ(t.text(), QStringLiteral("abcde"));
    EXPECT_TRUE(FixedText<3>("x") == FixedText<9>("x  "));
    EXPECT_TRUE(FixedText<4>("  ").isBlank());
    EXPECT_EQ(FixedText<6>("  a").trimmed(), QStringLiteral("  a"));
}

TEST(FixedText, NeverSplitsASurrogatePair) {
    // The clef takes two UTF-16 units, so the text is four long. A width of 3 would keep half of
    // the pair, and a blank stands there instead.
    const QString clef = QString::fromUcs4(U"ab\U0001D11E");
    FixedText<3> t = clef;
    EXPECT_EQ(t.text(), QStringLiteral("ab "));
    FixedText<4> whole = clef;
    EXPECT_EQ(whole.trimmed(), clef);
}
