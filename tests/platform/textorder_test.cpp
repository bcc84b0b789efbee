#include "platform/textorder.h"
#include "qtprinting.h"

#include <QString>
#include <gtest/gtest.h>

TEST(TextOrder, FoldsAsciiLettersToLowerCaseThenCodePoints) {
    EXPECT_EQ(compareNoCase(u"apple", u"APPLE"), 0);
    EXPECT_LT(compareNoCase(u"Apple", u"banana"), 0);
    // Folding to lower case puts the marks between Z and a before the letters.
    EXPECT_LT(compareNoCase(u"_x", u"a"), 0);
    EXPECT_GT(compareNoCase(u"Z", u"["), 0);
    EXPECT_EQ(compareNoCase(u"lamp   ", u"Lamp"), 0);
    EXPECT_LT(compareNoCase(u"ab", u"ab!"), 0);
    // Letters beyond A to Z are not folded.
    EXPECT_NE(compareNoCase(u"\u00e9", u"\u00c9"), 0);
    // Code point order, also beyond the basic plane.
    EXPECT_LT(compareNoCase(QString(QChar(0xFF5E)), QString::fromUcs4(U"\U0001F600")), 0);
}

// Trailing blanks are cut before comparing, so a shorter text sorts first even
// against characters below the blank.
TEST(TextOrder, PaddedTextsCompareAsIfTheirTrailingBlanksWereCut) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        int expected;
    } cases[] = {
        {u"ab   ", u"ab\t", -1}, {u"ab\t", u"ab      ", 1}, {u"ab  c", u"ab", 1},
        {u"ab ", u"ab c", -1},   {u"a b  ", u"A B", 0},     {u"a b", u"a\tb", 1},
        {u"   ", u"", 0},        {u"", u"\t", -1},          {u"x  y ", u"x  y", 0},
    };
    for (const auto& c : cases) {
        const int result = compareNoCase(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.expected)
            << QString::fromUtf16(c.a).toStdString() << " | "
            << QString::fromUtf16(c.b).toStdString();
        const int reverse = compareNoCase(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.expected);
    }
}
