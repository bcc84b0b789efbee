#pragma once

#include <QString>
#include <QTemporaryDir>

// A working folder of the test's own, holding its settings location too.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    QString path(const QString& name = {}) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};
