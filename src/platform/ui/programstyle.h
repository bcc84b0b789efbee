#pragma once

#include <QProxyStyle>

// The application's style as it is, but for the menu bar's overflow arrow: the styles give
// it as a PNG, whose reading loads every image format plugin before the first window shows,
// so it is drawn from the program's own icon (data/icons/menu-overflow.svg) instead.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

// Puts the program's style over the application's, once; before the first menu bar is made.
void useProgramStyle();
