#pragma once

#include <QString>
#include <QTemporaryDir>

// The settings file the tests hand to windows and commands, in the settings location.
inline const QString settingsFile = QStringLiteral("TrovellaManager.ini");

// A working folder of the test's own, holding its settings location and documents folder
// ("Documents") too.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    QString path(const QString& name = {}) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};
