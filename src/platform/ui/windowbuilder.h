#pragma once

#include "platform/ui/dialogunits.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QDialog;
class QFrame;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

// The face and colour of a text; by default the window's font in the window's colour.
struct TextLook {
    std::optional<QFont> font;
    QColor colour;
};

// Whether a window carries the program's icon; a few dialogs carry none.
enum class WindowIcon { Program, None };

// Gives a window its caption, the window font and its icon. The builder does so for its
// fixed windows; a window that its own layout fills and the user resizes calls it itself.
void frameWindow(QDialog& window, const QString& caption, WindowIcon icon = WindowIcon::Program);

// Lays out a small fixed window in dialog units of the window font, framed as above; the
// font is the desktop's, made smaller where the window would not fit the screen.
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
    const QFont& font() const { return font_; }
    // The window's font in bold, at the given points beside the layouts' 8.
    QFont boldFont(double designPoints = 8) const;
    // A heading's face in bold, at the given points beside the layouts' 8.
    QFont headingFont(const QString& face, double designPoints) const;

private:
    void placeControl(QWidget& control, const QString& name, int x, int y, int width, int height);

    QDialog& window_;
    QFont font_;
    DialogUnits units_;
};

// The colours of the headings.
inline const QColor navy(0, 0, 128);
inline const QColor red(255, 0, 0);
