#pragma once

#include <QString>

// Runs SQL on a file behind the program's back, as another program could; the test fails if
// SQLite refuses it.
void runSql(const QString& name, const QString& sql);
