/*
 * Passes web addresses and local files to one replaceable receiver, with the desktop as the
 * fallback. Addresses are checked first in openWebPage; files skip that check.
 */
#include "webpages.h"

#include "infowin/buildsettings.h"

#include <QDesktopServices>

namespace {
// An empty function stands for the desktop, so setting an empty opener brings the desktop back.
UrlOpener& opener() {
    static UrlOpener current;
    return current;
}
} // namespace

bool openWebPage(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A bare "example.com" has neither scheme nor host once parsed and is refused.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

bool openInViewer(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(path);
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

QString productPageAddress() {
    return QString::fromUtf8(BuildSettings::productPage);
}

QString makerSiteAddress() {
    return QString::fromUtf8(BuildSettings::makerSite);
}

// A browser that fails to start is not reported.
void openProductPage() {
    openWebPage(productPageAddress());
}

void openMakerSite() {
    openWebPage(makerSiteAddress());
}

QString makerMenuText() {
    // In a menu the & makes the G the item's shortcut key.
    return QStringLiteral("&Go to %1...").arg(QString::fromUtf8(BuildSettings::makerName));
}

void setUrlOpener(UrlOpener replacement) {
    opener() = std::move(replacement);
}
