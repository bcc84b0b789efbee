#include "themedicon.h"

QIcon themedIcon(const QString& name) {
    QIcon own(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
    // A desktop naming no theme of its own leaves the fallback theme, which holds programs'
    // icons and not these: reading its large index would only delay the first window.
    if (QIcon::themeName() == QIcon::fallbackThemeName())
        return own;
    return QIcon::fromTheme(name, own);
}
