#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Converting an item file of the older keyed-file format into a new item file. The
// source is only read; the target is built under a temporary name beside it and takes
// its name only when whole.
struct TpsConversionResult {
    // Success when the file was converted. Otherwise Cancelled, PasswordNeeded,
    // WrongPassword, or the code of the failure, with why nothing was written.
    Result outcome;
    long read = 0;    // records of the file written, the header record among them
    long items = 0;   // of them, the items the main window shows: live and titled
    long skipped = 0; // records that could not be read, those of damaged pages included
    long cutTexts = 0;
    std::vector<int> damagedPages;    // by number, 1 for the file's first page
    std::vector<long> skippedRecords; // records of readable pages that could not be taken
    QStringList problems;             // what was skipped and why, for the user

    // The records the file holds: those read and those that could not be.
    long held() const { return read + skipped; }
    // Fewer records were read than the file holds.
    bool partial() const { return skipped > 0 || !damagedPages.empty(); }
};

// What one conversion of an older file reads and writes. A conversion that could not read
// every record keeps what it read only when keepPartial, asked before the target is
// replaced, says so (no question: it keeps it); otherwise it ends Cancelled.
struct TpsConversionOptions {
    QString source;
    QString target;
    QString password = {};
    std::function<bool(const TpsConversionResult&)> keepPartial = {};
};

// Runs in the progress window "Converting File from .TPS", which has Cancel. One that reads
// no item of a file that holds records fails.
TpsConversionResult convertTpsFile(const TpsConversionOptions& options);

// What the user is told after a conversion: the items read, the records that could not be
// and where they were, and the problems.
QString tpsConversionSummary(const QString& source, const TpsConversionResult& result);

// Whether the name is that of an item file of the older format (*.tps).
bool isTpsFileName(const QString& path);

// File > Open of a .tps file: asks for the new item file's name as Save As does (and for
// the owner password when the file needs one), converts and tells the outcome. Returns
// the new file's path, empty when nothing was converted. fileInUse, the item file the main
// window has open (empty when none), is never replaced.
QString convertTpsForOpening(const QString& source, const QString& fileInUse);
