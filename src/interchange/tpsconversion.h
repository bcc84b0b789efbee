#pragma once

#include <QString>
#include <QStringList>

// Converting an item file of the older keyed-file format into a new item file. The
// source is only read; the target is built under a temporary name beside it and takes
// its name only when whole.
struct TpsConversionResult {
    enum Outcome { Converted, Cancelled, PasswordNeeded, WrongPassword, Failed };
    Outcome outcome = Failed;
    long read = 0;    // items and the header record written
    long skipped = 0; // records that could not be read, those of damaged pages included
    long cutTexts = 0;
    QStringList problems; // what was skipped and why, for the user
    QString failure;      // why nothing was written
};

// Runs in the progress window "Converting File from .TPS", which has Cancel.
TpsConversionResult convertTpsFile(const QString& source, const QString& target,
                                   const QString& password = {});

// What the user is told after a conversion: the counts and the problems.
QString tpsConversionSummary(const QString& source, const TpsConversionResult& result);

// Whether the name is that of an item file of the older format (*.tps).
bool isTpsFileName(const QString& path);

// File > Open of a .tps file: asks for the new item file's name as Save As does (and for
// the owner password when the file needs one), converts and tells the outcome. Returns
// the new file's path, empty when nothing was converted.
QString convertTpsForOpening(const QString& source);
