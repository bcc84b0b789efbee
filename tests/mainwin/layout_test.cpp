/*
 * Pins down where the main window puts its controls. Two tests lay out a second window for a width
 * just below and just at the point where the layout changes, and compare pixel geometry with
 * dialog units. A parameterized test then starts the window on seven screen sizes, adds a tall and
 * a wide photo, and checks the rectangles gathered by shownControls() for overlap and containment.
 * Comparing through DialogUnits ties the expected numbers to the window's font instead of to fixed
 * pixels.
 */
#include "mainwindowfixture.h"

#include "platform/ui/dialogunits.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTabBar>

namespace {
// Tries unit values from 0 to 799 until one gives the control's pixel position, so the smallest
// match wins. The width is turned into units, but the height stays in pixels. With no match the
// result is an empty rectangle at (0, 0), which fails a comparison with a real position.
QRect unitsOf(Orvanta& w, int control) {
    const DialogUnits u(w.font());
    const QRect px = w.control(control)->geometry();
    // Back from pixels; exact for the values the layout set.
    for (int x = 0; x < 800; ++x)
        if (u.x(x) == px.x())
            for (int y = 0; y < 800; ++y)
                if (u.y(y) == px.y())
                    return QRect(x, y, u.unitsX(px.width()), px.height());
    return {};
}

TEST_F(MainWindowTest, AWindowOf429UnitsKeepsTheDesignLayout) {
    start();
    Orvanta fresh(settingsFile);
    // 429 is the last width of the small layout and 430, in the next test, the first of the large
    // one. Move both numbers together if the limit changes.
    fresh.arrangeForWidth(429);
    EXPECT_FALSE(fresh.largeLayout());
    EXPECT_EQ(unitsOf(fresh, Feq::ZEPHLIST).topLeft(), QPoint(9, 21));
}

TEST_F(MainWindowTest, AWindowOf430UnitsSpreadsTheControls) {
    start();
    Orvanta fresh(settingsFile);
    fresh.arrangeForWidth(430);
    EXPECT_TRUE(fresh.largeLayout());
    const DialogUnits u(fresh.font());
    EXPECT_EQ(fresh.control(Feq::SHEET)->geometry(), u.rect(4, 4, 646, 385));
    EXPECT_EQ(fresh.control(Feq::ZEPHLIST)->geometry(), u.rect(13, 32, 286, 232));
    EXPECT_EQ(fresh.control(Feq::NEW)->pos(), u.point(317, 34));
    EXPECT_EQ(fresh.control(Feq::DUPLICATE)->pos(), u.point(352, 34));
    EXPECT_EQ(fresh.control(Feq::DOCUMENTSBUTTON)->pos(), u.point(602, 34));
    EXPECT_EQ(fresh.control(Feq::MOV_TITLE - 1)->x(), u.x(314));
    EXPECT_EQ(fresh.control(Feq::MOV_RATING)->geometry(), u.rect(550, 148, 77, 18));
}
} // namespace

namespace {
// Every control the window shows, in the client area's coordinates; the tab sheet and
// the panel round the fields are the ground the others stand on.
struct Shown {
    QString name;
    QRect rect;
};
std::vector<Shown> shownControls(const Orvanta& w) {
    std::vector<Shown> shown;
    // Asks isVisibleTo() and not isVisible(), so a child counts as shown by its own state even if
    // the window itself is hidden.
    for (QWidget* child : w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&w) && child != w.control(Feq::SHEET) &&
            child != w.control(Feq::PANELUSE))
            shown.push_back({child->objectName(), child->geometry()});
    // The tab bar is added by hand because the sheet is left out above. Its position is relative
    // to its own parent, so it is mapped to the central widget to be comparable with the others.
    QTabBar* tabs = w.sheet();
    shown.push_back(
        {tabs->objectName(), QRect(tabs->mapTo(w.centralWidget(), QPoint()), tabs->size())});
    return shown;
}

class LayoutOnScreen : public MainWindowTest, public testing::WithParamInterface<QSize> {};

TEST_P(LayoutOnScreen, NoControlOverlapsAnotherAndAllLieInsideTheWindow) {
    // Has to be set before startWith(), which hands it to the window's startUp().
    screen = GetParam();
    // Proportions of 1 to 10 and 10 to 1, so a photo that pushed its surroundings aside in either
    // direction would show up in the checks below.
    QImage(40, 400, QImage::Format_RGB32).save("tall.png");
    QImage(400, 40, QImage::Format_RGB32).save("wide.png");
    startWith({{"Clock", "Decor", "Hall"}, {"Lamp", "Lighting", "Study"}});
    EXPECT_LE(window->frameGeometry().width(), screen.width());
    EXPECT_LE(window->frameGeometry().height(), screen.height());
    const QRect client = window->centralWidget()->rect();
    EXPECT_TRUE(window->rect().contains(window->centralWidget()->geometry()));
    const QRect sheet = window->control(Feq::SHEET)->geometry();
    const QRect panel = window->control(Feq::PANELUSE)->geometry();
    EXPECT_TRUE(client.contains(sheet));
    for (const char* photo : {"tall.png", "wide.png"}) {
        SCOPED_TRACE(photo);
        script().expectFile("Pick a Photo", QDir::current().absoluteFilePath(photo));
        press(Feq::ADDBUTTON);
        const std::vector<Shown> shown = shownControls(*window);
        for (auto a = shown.begin(); a != shown.end(); ++a) {
            EXPECT_TRUE(sheet.contains(a->rect)) << a->name.toStdString();
            // A control lies wholly in the panel or wholly outside it; one that straddles the edge
            // fails both halves.
            EXPECT_TRUE(panel.contains(a->rect) || !panel.intersects(a->rect))
                << a->name.toStdString();
            // Starting at a + 1 compares each pair once and no control with itself. Rectangles
            // that merely touch pass: one covering x 0 to 9 does not intersect one that starts at
            // x 10.
            for (auto b = a + 1; b != shown.end(); ++b)
                EXPECT_FALSE(a->rect.intersects(b->rect))
                    << a->name.toStdString() << " and " << b->name.toStdString();
        }
    }
    // A caption wider than its label would be cut off without changing any rectangle, so the text
    // is measured in the label's own font.
    for (int button : toolButtonControls()) {
        const auto* caption = static_cast<QLabel*>(window->control(toolButtonCaption(button)));
        EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()),
                  caption->width())
            << caption->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreen,
                         testing::Values(QSize(1024, 768), QSize(1280, 800), QSize(1366, 768),
                                         QSize(1600, 900), QSize(1920, 1080), QSize(2560, 1440),
                                         QSize(3840, 2160)),
                         [](const testing::TestParamInfo<QSize>& paramInfo) {
                             // Gives names such as "Screen1024x768", since GoogleTest takes no
                             // spaces or punctuation in them.
                             return "Screen" + std::to_string(paramInfo.param.width()) + "x" +
                                    std::to_string(paramInfo.param.height());
                         });
} // namespace
