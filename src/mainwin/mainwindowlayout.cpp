// The main window's geometry: its design layout, the large one, and its size for the screen.
#include "orvanta.h"

#include "browselist.h"
#include "platform/ui/beep.h"
#include "platform/ui/dialogunits.h"
#include "promptlabel.h"
#include "windowplace.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <limits>

namespace {
// Design width and height of the window's client area in dialog units, and the large layout's.
constexpr int designWidth = 423, designHeight = 255;
constexpr int largeWidth = 656, largeHeight = 395;
// The width beyond which the window takes the large layout.
constexpr int largeLayoutFrom = 429;
// The tool buttons stand side by side from x 205 to the panel's right edge.
constexpr int toolButtonStep = 23;

// The large layout multiplies design values by 1.55, exactly, dropping fractions.
int scaled(int designValue) {
    return designValue * 155 / 100;
}
} // namespace

void Orvanta::placeDesignLayout() {
    const DialogUnits& u = *units_;
    auto place = [&](int number, int x, int y, int w, int h) {
        if (QWidget* w_ = controls_.value(number))
            w_->setGeometry(u.rect(x, y, w, h));
    };
    place(Feq::SHEET, 3, 3, 417, 249);
    for (int n = 1; n <= 26; ++n)
        place(Feq::A + n - 1, 9 + 13 * (n - 1), 235, 13, 13);
    // The list leaves room below it, as in the large layout, for the sort check box, the
    // count and the photo with its two buttons, which the design gives no place of their own.
    place(Feq::ZEPHLIST, 9, 21, 185, 150);
    // Under the list, clear of the photo.
    place(Feq::CHOSENLINE, 9, 171, 119, 9);
    for (std::size_t n = 0; n < toolButtonControls().size(); ++n)
        place(toolButtonControls()[n], 205 + toolButtonStep * int(n), 20, toolButtonStep, 25);
    placeCaptions(u.y(45));
    place(Feq::PANELUSE, 199, 58, 213, 173);
    place(Feq::LISTBYSTARS, 15, 180, 60, 10);
    place(Feq::TOTMOV, 15, 195, 50, 10);
    place(Feq::TOTALENTRIES, 80, 195, 30, 10);
    place(Feq::IMAGE, 130, 175, 60, 80);
    place(Feq::IMAGEBUTTON, 15, 210, 50, 14);
    place(Feq::ADDBUTTON, 70, 210, 50, 14);
    const int rowY[] = {0, 65, 82, 98, 115, 132, 149, 166, 183, 199, 216};
    for (const EntryField& f : fields_) {
        const FieldBinding& s = *f.binding;
        const int y = rowY[s.row];
        f.prompt->setGeometry(u.rect(s.right ? 317 : 203, y, s.right ? s.x - 317 : 36, 12));
        controls_.value(s.control)->setGeometry(u.rect(s.x, y - 2, s.widthUnits, 12));
    }
    centralWidget()->setMinimumSize(u.x(designWidth), u.y(designHeight));
    setThumbnailRoom();
}

// Each caption is centred under its button, as wide as the step from one button to the
// next, in a font made smaller (down to 6 points) until its text fits: neighbours never
// run into each other, and no caption is cut.
void Orvanta::placeCaptions(int y) {
    const std::vector<int>& buttons = toolButtonControls();
    int width = std::numeric_limits<int>::max();
    for (std::size_t n = 1; n < buttons.size(); ++n)
        width = std::min(width,
                         controls_.value(buttons[n])->x() - controls_.value(buttons[n - 1])->x());
    for (int number : buttons) {
        auto* caption = static_cast<QLabel*>(controls_.value(toolButtonCaption(number)));
        const QRect button = controls_.value(number)->geometry();
        caption->setFont(shrunkToFit(this->font(), [&](const QFont& font) {
            return QFontMetrics(font).horizontalAdvance(caption->text()) <= width;
        }));
        caption->setGeometry(button.center().x() - width / 2, y, width, units_->y(10));
    }
}

// The photo may grow right to the list's edge and down to the letter bar, to at most 80
// by 100 units.
void Orvanta::setThumbnailRoom() {
    const DialogUnits& u = *units_;
    const int right = list_->geometry().right() + 1;
    const int bottom = controls_.value(Feq::A)->y() - u.y(2);
    thumbnailRoom_ =
        QSize(std::min(u.x(80), right - image_->x()), std::min(u.y(100), bottom - image_->y()));
    // The layout gave the photo its first size again: the next thumbnail is made anew.
    thumbnailShown_ = {};
}

void Orvanta::placeLargeLayout() {
    largeLayout_ = true;
    const DialogUnits& u = *units_;
    auto px = [&](int x, int y) { return QPoint(u.x(x), u.y(y)); };
    auto move = [&](int number, int x, int y) {
        if (QWidget* w = controls_.value(number))
            w->move(px(scaled(x), scaled(y)));
    };
    auto setRect = [&](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(u.rect(scaled(x), scaled(y), scaled(width), scaled(height)));
    };
    setRect(sheetFrame_, 3, 3, 417, 249);
    for (int n = 1; n <= 26; ++n)
        move(Feq::A + n - 1, 19 + 13 * (n - 1), 235);
    for (std::size_t n = 0; n < toolButtonControls().size(); ++n)
        controls_.value(toolButtonControls()[n])
            ->move(px((scaled(205) * 100 + toolButtonStep * int(n) * 155) / 100, scaled(22)));
    placeCaptions(u.y(scaled(42)));
    setRect(list_, 9, 21, 185, 150);
    setRect(chosenLine_, 9, 171, 119, 9);
    setRect(controls_.value(Feq::PANELUSE), 199, 58, 213, 173);
    move(Feq::IMAGE, 130, 175);
    move(Feq::LISTBYSTARS, 15, 180);
    move(Feq::TOTMOV, 15, 195);
    move(Feq::TOTALENTRIES, 80, 195);
    move(Feq::IMAGEBUTTON, 15, 210);
    move(Feq::ADDBUTTON, 70, 210);
    const int rowY[] = {0, 65, 82, 98, 115, 132, 149, 166, 183, 200, 216};
    for (const EntryField& f : fields_) {
        const FieldBinding& s = *f.binding;
        const int y = rowY[s.row];
        const int promptX = s.right ? 317 : 203;
        f.prompt->setGeometry(
            u.rect(scaled(promptX), scaled(y), scaled(s.x) - scaled(promptX), scaled(12)));
        controls_.value(s.control)->setGeometry(
            u.rect(scaled(s.x), scaled(y - 2), scaled(s.widthUnits), scaled(12)));
    }
    setThumbnailRoom();
}

void Orvanta::arrangeForWidth(int widthUnits) {
    if (widthUnits > largeLayoutFrom) {
        placeLargeLayout();
        beep();
    }
}

// The desktop's font, made smaller where the design with its menu and status bars (a line
// and a half each) would not fit the screen.
void Orvanta::fitFontTo(QSize screen) {
    const QFont fitted = windowFontToFit(QSize(designWidth, designHeight + 24), windowRoom(screen));
    if (fitted == font())
        return;
    setFont(fitted);
    units_ = std::make_unique<DialogUnits>(fitted);
    for (int n : toolButtonControls())
        static_cast<QToolButton*>(controls_.value(n))
            ->setIconSize(QSize(units_->y(14), units_->y(14)));
    placeDesignLayout();
}

void Orvanta::openForScreen(QSize screen) {
    fitFontTo(screen);
    const DialogUnits& u = *units_;
    const bool roomy =
        screen.width() >= u.x(largeWidth) + 40 && screen.height() >= u.y(largeHeight) + 120;
    const int bars = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    resize(u.x(roomy ? largeWidth : designWidth), u.y(roomy ? largeHeight : designHeight) + bars);
    // Smaller, as a size kept under a smaller font, the window would cut the fields.
    setMinimumSize(u.x(designWidth), u.y(designHeight) + bars);
    // Where the user left it last time, and as large; the layout follows its width.
    restoreWindowPlace(*this, settingsFile_);
    // A width kept under a smaller font can take the large layout without holding it.
    if (roomy && !isMaximized() && u.unitsX(width()) > largeLayoutFrom)
        resize(size().expandedTo(QSize(u.x(largeWidth), u.y(largeHeight) + bars)));
    show();
    arrangeForWidth(u.unitsX(centralWidget()->width()));
}
