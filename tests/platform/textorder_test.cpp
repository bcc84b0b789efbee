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
