#pragma once

#include <QByteArray>
#include <QString>

// Runs SQL on a file behind the program's back, as another program could; the test fails if
// SQLite refuses it.
void runSql(const QString& name, const QString& sql);

// What a file holds as SQLite stores it: every schema entry, then every row of every table
// in rowid order, each value with its type. Two files hold the same exactly when these do.
QByteArray storedContent(const QString& name);
