/*
 * Turns places and sizes given in dialog units into child widgets of a dialog. The constructor
 * frames the window, picks a font that fits and fixes the size; the later calls scale their
 * coordinates by that same font, so text and places stay in proportion. The widgets belong to the
 * window as their Qt parent, so the pointers returned are for further setting up, not for
 * deleting. The builder holds the dialog by reference, which must outlive it.
 */
#include "windowbuilder.h"

#include "programicon.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

void frameWindow(QDialog& window, const QString& caption, WindowIcon icon) {
    window.setFont(windowFont());
    window.setWindowTitle(caption);
    // Set even when empty, so that the window does not take its parent's.
    window.setWindowIcon(icon == WindowIcon::Program ? programIcon() : QIcon());
}

WindowBuilder::WindowBuilder(QDialog& window, const QString& caption, int width, int height,
                             WindowIcon icon)
    : window_(window), font_(windowFontToFit(QSize(width, height), windowRoom())), units_(font_) {
    frameWindow(window_, caption, icon);
    // Set after frameWindow, which gives the window the unfitted font: in the other order the text
    // would no longer match the units measured from font_.
    window_.setFont(font_);
    window_.setFixedSize(units_.x(width), units_.y(height));
}

namespace {
QLabel* makeLabel(QDialog& window, const QString& name, const QString& text, const TextLook& look) {
    auto* label = new QLabel(text, &window);
    label->setObjectName(name);
    // Left to itself, QLabel guesses the format and would show text that looks like HTML as
    // markup.
    label->setTextFormat(Qt::PlainText);
    if (look.font)
        label->setFont(*look.font);
    // A default QColor is invalid, so a look without a colour keeps the window's palette.
    if (look.colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, look.colour);
        label->setPalette(palette);
    }
    return label;
}
} // namespace

QLabel* WindowBuilder::text(const QString& name, const QString& text, int x, int y,
                            const TextLook& look) {
    QLabel* label = makeLabel(window_, name, text, look);
    label->move(units_.point(x, y));
    // The font is already set by makeLabel, so the natural size is reckoned with it.
    label->adjustSize();
    return label;
}

QLabel* WindowBuilder::textBox(const QString& name, const QString& text, int x, int y, int width,
                               int height, const TextLook& look) {
    QLabel* label = makeLabel(window_, name, text, look);
    label->setGeometry(units_.rect(x, y, width, height));
    return label;
}

QLabel* WindowBuilder::image(const QString& name, const QPixmap& pixmap, int x, int y) {
    auto* label = new QLabel(&window_);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    label->move(units_.point(x, y));
    label->adjustSize();
    return label;
}

QFrame* WindowBuilder::panel(const QString& name, int x, int y, int width, int height) {
    auto* frame = new QFrame(&window_);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setGeometry(units_.rect(x, y, width, height));
    // Puts the panel beneath its siblings, so it covers no text or control added before it.
    frame->lower();
    return frame;
}

QPushButton* WindowBuilder::button(const QString& name, const QString& text, int x, int y,
                                   int width, int height, bool closes) {
    auto* button = new QPushButton(text, &window_);
    button->setObjectName(name);
    button->setGeometry(units_.rect(x, y, width, height));
    // Buttons in a QDialog start as auto-default, and Enter would press the one with the focus;
    // without that, Enter goes to the button a caller makes the default.
    button->setAutoDefault(false);
    if (closes)
        QObject::connect(button, &QPushButton::clicked, &window_, &QDialog::accept);
    return button;
}

void WindowBuilder::placeControl(QWidget& control, const QString& name, int x, int y, int width,
                                 int height) {
    // The parent comes before the geometry, because setParent moves a widget to the parent's
    // corner.
    control.setParent(&window_);
    if (!name.isEmpty())
        control.setObjectName(name);
    control.setGeometry(units_.rect(x, y, width, height));
}

QFont WindowBuilder::boldFont(double designPoints) const {
    QFont font = designFont(font_, designPoints, font_);
    font.setBold(true);
    return font;
}

QFont WindowBuilder::headingFont(const QString& face, double designPoints) const {
    QFont font = designFont(QFont(face), designPoints, font_);
    font.setBold(true);
    return font;
}
