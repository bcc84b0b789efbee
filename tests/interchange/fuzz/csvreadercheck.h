#pragma once

#include <QByteArray>
#include <QString>

// Reads data as a comma-delimited item file and checks what every reading must
// keep: it ends, every record has the columns' types and ranges, and a record
// written out reads back as itself. Returns what broke, or an empty text.
QString checkCsvReader(const QByteArray& data);
