#include "fixture.h"

#include "platform/ui/programstyle.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QToolButton>

namespace {
class ProgramStyleTest : public TrovellaTest {};

// The arrow a menu bar too narrow for its menus shows is drawn, under the style the
// application had.
TEST_F(ProgramStyleTest, AMenuBarShowsItsOverflowArrow) {
    const QString styleBefore = QApplication::style()->name();
    useProgramStyle();
    const auto* style = qobject_cast<ProgramStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    useProgramStyle();
    EXPECT_EQ(QApplication::style(), style) << "put over itself";
    EXPECT_EQ(style->baseStyle()->name(), styleBefore);

    QMenuBar bar;
    auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    const QImage arrow = overflow->icon().pixmap(QSize(16, 10)).toImage();
    ASSERT_FALSE(arrow.isNull());
    EXPECT_GT(qAlpha(arrow.pixel(7, 5)) + qAlpha(arrow.pixel(14, 5)), 0) << "blank arrow";
    EXPECT_EQ(qAlpha(arrow.pixel(0, 5)), 0);
}
} // namespace
