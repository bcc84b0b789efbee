#include "fixture.h"

#include "platform/ui/themedicon.h"

#include <QImage>

namespace {
class ThemedIconTest : public TrovellaTestWithParam<const char*> {};

// With no desktop theme (as here) every icon the windows ask for is the program's own,
// drawn sharp at twice the size on a screen of double density.
TEST_P(ThemedIconTest, IsDrawnByTheProgramWhereTheDesktopHasNone) {
    const QPixmap p = themedIcon(QString::fromLatin1(GetParam())).pixmap(QSize(24, 24), 2.0);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.size(), QSize(48, 48));
    EXPECT_EQ(p.devicePixelRatio(), 2.0);
    const QImage image = p.toImage();
    EXPECT_GT(qAlpha(image.pixel(24, 24)) + qAlpha(image.pixel(12, 12)), 0) << "blank drawing";
}

INSTANTIATE_TEST_SUITE_P(Icons, ThemedIconTest,
                         testing::Values("document-new", "edit-copy", "edit-delete",
                                         "document-save", "edit-undo", "edit-find",
                                         "document-open-recent", "document-properties",
                                         "document-print", "window-close", "zoom-in",
                                         "dialog-cancel"));
} // namespace
