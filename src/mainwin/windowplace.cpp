/*
 * Keeps a window's geometry as Base64, since saveGeometry() gives binary data and the settings
 * hold text. A missing entry decodes to an empty array, which is never passed to
 * restoreGeometry().
 */
#include "windowplace.h"

#include "platform/settings.h"

#include <QWidget>

namespace {
const QString section = QStringLiteral("Window");
const QString key = QStringLiteral("Geometry");
} // namespace

void keepWindowPlace(const QWidget& window, const QString& settingsFile) {
    Settings::put(settingsFile, section, key,
                  QString::fromLatin1(window.saveGeometry().toBase64()));
}

bool restoreWindowPlace(QWidget& window, const QString& settingsFile) {
    const QByteArray kept =
        QByteArray::fromBase64(Settings::get(settingsFile, section, key).toLatin1());
    return !kept.isEmpty() && window.restoreGeometry(kept);
}
