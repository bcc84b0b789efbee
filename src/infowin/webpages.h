#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands an http or https address to the desktop's browser, never to a command
// line; any other address is refused. Returns whether the address was handed over.
bool openWebPage(const QString& address);

// Hands a local file to the desktop's viewer for its type; returns whether it was handed over.
bool openInViewer(const QString& path);

// The product's web page and the maker's site (settings of the build).
QString productPageAddress();
QString makerSiteAddress();
void openProductPage();
void openMakerSite();
// The Help menu's item for the maker's site: "&Go to " + maker + "...".
QString makerMenuText();

// Who receives the addresses and files: the desktop's URL handler unless replaced (tests).
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);
