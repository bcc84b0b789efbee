#pragma once

#include <QString>

class QWidget;

// A window's size, place and maximised state, kept in the settings file when it closes and
// given back when it opens again; a place on a screen no longer there is moved onto one.
void keepWindowPlace(const QWidget& window, const QString& settingsFile);
// False when none was kept, or what was kept cannot be read: the window stays as it is.
bool restoreWindowPlace(QWidget& window, const QString& settingsFile);
