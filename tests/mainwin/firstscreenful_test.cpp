#include "mainwindowfixture.h"

#include "mainwin/firstscreenful.h"

namespace {
QStringList textsOf(const std::vector<BrowseEntry>& entries) {
    QStringList texts;
    for (const BrowseEntry& e : entries)
        texts << e.TITLEKEY.trimmed();
    return texts;
}

// Titles that begin with another title come before it in the list when what follows it
// sorts before " (": the top of the list read along the title key is still the list's.
TEST_F(MainWindowTest, TheFirstScreenfulIsTheTopOfTheWholeList) {
    startWith({{"Tea", "Food", "Kitchen"},
               {"Tea & cups", "Food", "Den"},
               {"Tea  pot", "Food", "Attic"},
               {"Lamp", "Zed", "Attic"},
               {"Lamp", "Alpha", "Hall"},
               {"lamp", "Alpha", "Bedroom"},
               {"Lamp!", "", ""},
               {"Old lamp", "", "", 1},
               {"", "Alpha", "Hall"},
               {"Vase", "B", "Hall"},
               {"Atlas", "Books", "Study"},
               {"Vase", "A", "Hall"},
               {"Tea", "Food", "Attic"}});
    const QStringList list = rows();
    ASSERT_EQ(list.size(), 11);
    ASSERT_NE(list.indexOf("Tea & cups (Den)"), -1);
    EXPECT_LT(list.indexOf("Tea & cups (Den)"), list.indexOf("Tea (Kitchen)"));
    for (int n = 1; n <= list.size() + 1; ++n)
        EXPECT_EQ(textsOf(readFirstScreenful(ZEPHIRA.file(), std::size_t(n))), list.mid(0, n))
            << n << " rows";
}
} // namespace
