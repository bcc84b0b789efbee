#pragma once

#include "platform/ui/dialogunits.h"

#include <QColor>
#include <QFont>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

// The face and colour of a text; by default the window font in the window's colour.
struct TextLook {
    QFont font = windowFont();
    QColor colour;
};

// Whether a window carries the program's icon; a few dialogs carry none.
enum class WindowIcon { Program, None };

// Gives a window its caption, the window font and its icon. The builder does so for its
// fixed windows; a window that its own layout fills and the user resizes calls it itself.
void frameWindow(QDialog& window, const QString& caption, WindowIcon icon = WindowIcon::Program);

// Lays out a small fixed window in dialog units of the window font, framed as above.
// A text or image without a size takes its natural size.
class WindowBuilder {
public:
    WindowBuilder(QDialog& window, const QString& caption, int width, int height,
                  WindowIcon icon = WindowIcon::Program);

    QLabel* text(const QString& name, const QString& text, int x, int y, const TextLook& look = {});
    QLabel* textBox(const QString& name, const QString& text, int x, int y, int width, int height,
                    const TextLook& look = {});
    QLabel* image(const QString& name, const QPixmap& pixmap, int x, int y);
    QFrame* panel(const QString& name, int x, int y, int width, int height);
    // A button of the default size unless given one; it closes the window when
    // closes is true.
    QPushButton* button(const QString& name, const QString& text, int x, int y, int width = 30,
                        int height = 14, bool closes = true);

    // Any other control, made a child of the window at the given place; named when a
    // name is given.
    template <class Control>
    Control* place(Control* control, const QString& name, int x, int y, int width, int height) {
        placeControl(*control, name, x, y, width, height);
        return control;
    }

    const DialogUnits& units() const { return units_; }

private:
    void placeControl(QWidget& control, const QString& name, int x, int y, int width, int height);

    QDialog& window_;
    DialogUnits units_;
};

// A font of the information windows' headings: the face, its point size, bold.
QFont headingFont(const QString& face, int points);
// The window font in bold.
QFont boldWindowFont();

// The colours of the headings.
inline const QColor navy(0, 0, 128);
inline const QColor red(255, 0, 0);
