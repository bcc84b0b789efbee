#pragma once

#include "storage/itemfile.h"

#include <QString>
#include <QStringList>

// An item file as the first version of the program wrote it: the item table and its keys,
// with a header record and one item of each title given, created on days 80000 on.
void writeVersion1ItemFile(const QString& name, const QStringList& titles);
// The same as the given version of the program wrote it.
void writeItemFileOfVersion(const QString& name, const QStringList& titles, int version);
// The version an item file's header says it is, read without the program's checks.
int storedVersionOf(const QString& name);
// The tables and indexes of an item file by name, as its schema lists them.
QStringList schemaNamesOf(const QString& name);
// The titles of the items of an open item file in physical order, the header left out.
QStringList titlesOf(ItemFile& file);
