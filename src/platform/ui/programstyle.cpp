/*
 * Lays a proxy over the application's style that swaps one standard icon and hands other requests
 * on.
 */
#include "programstyle.h"

#include <QApplication>

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // A right-to-left layout falls through to the base style's own arrow.
    if (icon == SP_ToolBarHorizontalExtensionButton &&
        QGuiApplication::layoutDirection() == Qt::LeftToRight)
        return QIcon(QStringLiteral(":/icons/menu-overflow.svg"));
    return QProxyStyle::standardIcon(icon, option, widget);
}

void useProgramStyle() {
    // The proxy takes ownership of the old style, and the application of the proxy.
    if (!qobject_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle(QApplication::style()));
}
