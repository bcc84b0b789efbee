#pragma once

#include <QIcon>
#include <QString>

// The desktop theme's icon of that name, else the program's own drawing of it
// (data/icons/<name>.svg), so every button shows an icon on any desktop; without a
// desktop theme, the program's own.
QIcon themedIcon(const QString& name);
