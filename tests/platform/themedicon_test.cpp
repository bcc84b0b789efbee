/*
 * Checks that themedIcon gives a drawn picture when no desktop theme has the icon, and the theme's
 * picture when one does. The first part runs once for each icon name listed. The second builds a
 * small theme in a temporary folder, makes it Qt's current theme for one call and puts the old
 * theme back.
 */
#include "fixture.h"

#include "platform/ui/themedicon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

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
    // In the 48 by 48 picture these are the centre and a point halfway to the top left corner. Ink
    // at either is enough, since a drawing may leave one of them empty.
    EXPECT_GT(qAlpha(image.pixel(24, 24)) + qAlpha(image.pixel(12, 12)), 0) << "blank drawing";
}

INSTANTIATE_TEST_SUITE_P(Icons, ThemedIconTest,
                         testing::Values("document-new", "edit-copy", "edit-delete",
                                         "document-save", "edit-undo", "edit-find",
                                         "document-open-recent", "document-properties",
                                         "document-print", "window-close", "zoom-in",
                                         "dialog-cancel"));
// A desktop theme's icon is shown in place of the program's own.
TEST(ThemedIcon, IsTheDesktopThemesWhereItHasOne) {
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    // QFile makes no folders, so the whole path must exist before the files are written.
    ASSERT_TRUE(QDir(themes.path()).mkpath(QStringLiteral("desk/24x24/actions")));
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(themes.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // Qt takes a folder for a theme only if it has this index. The fixed size of 24 matches the
    // size asked for below.
    write(QStringLiteral("desk/index.theme"), "[Icon Theme]\nName=Desk\nDirectories=24x24/actions\n"
                                              "[24x24/actions]\nSize=24\nType=Fixed\n");
    write(QStringLiteral("desk/24x24/actions/edit-copy.svg"),
          "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
          "<rect width='24' height='24' fill='#00ff00'/></svg>");
    // Search paths and theme name hold for the whole process, so they are kept here and put back
    // before the check.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeBefore = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("desk"));
    // The picture is drawn while the test's theme is still set, because an icon may be drawn only
    // when its pixmap is asked for.
    const QImage image = themedIcon(QStringLiteral("edit-copy")).pixmap(QSize(24, 24)).toImage();
    QIcon::setThemeName(themeBefore);
    QIcon::setThemeSearchPaths(searchPaths);
    EXPECT_EQ(image.pixel(12, 12), qRgb(0, 255, 0));
}
} // namespace
