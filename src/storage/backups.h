#pragma once

#include "backupgenerations.h"
#include "platform/amount.h"
#include "platform/errorstate.h"

#include <QDateTime>
#include <QString>
#include <vector>

// Generations of an item file in a folder beside it: for Garage.trv, Garage.backups/
// holding "Garage 2026-12-21 09-30.trv" and its like, thinned out by age, and the
// documents they name, each once whatever the number of copies naming it.

// One copy: its file and when it was taken, to the minute (local time). Copies taken in
// the same minute follow each other by their sequence number, 1 for the first.
struct BackupCopy {
    QString path;
    QDateTime taken;
    int sequence = 1;
};

// When the copy was taken, as lists show it: "2026-12-21 09:30", then "(2)" for the second
// of the same minute.
QString takenText(const BackupCopy& copy);
// A total value as lists show it, "0.00" for none.
QString totalValueText(Amount total);

QString backupFolderOf(const QString& itemFile);
// The copies of the item file, oldest first; files of other names in the folder are no
// copies of it.
std::vector<BackupCopy> backupsOf(const QString& itemFile);
// How many months back one copy a month is kept: the settings file's, 12 when it names no
// number above 0.
int monthsOfBackups(const QString& settingsFile);
// Whether a copy of the item file was taken on the clock's day.
bool backedUpToday(const QString& itemFile);

// Copies the item file, open or closed, and the documents it names that no copy holds yet,
// into a new copy taken now, added to the load's; a newest copy of the very same bytes
// goes, the new one taking its place in the load. Then removes the copies age does not
// keep, one a month for the months given, and the documents only they named. False, with the error
// state set, when no copy was made; the item file is never written.
bool backUpItemFile(const QString& itemFile, BackupLoad& load, int months);
// The same, the copy a load of its own.
bool backUpItemFile(const QString& itemFile, int months);

// Copies an older item file before its upgrade, which older versions of the program cannot
// open: where the copy is kept, or why none could be made.
QString backUpBeforeUpgrade(const QString& itemFile);

// What a copy holds, read from it without writing it. A copy that does not open whole or
// cannot be read to its end is damaged, its figures then meaningless.
struct BackupSummary {
    bool whole = false;
    long items = 0;
    Amount totalValue;
};
BackupSummary summarizeBackup(const QString& copy);
// The newest copy of the item file that is whole; one of empty path when there is none.
BackupCopy newestWholeBackup(const QString& itemFile);

// Makes newFile a copy of the backup copy, its documents in newFile's store, replacing
// newFile only once the copy is whole; the copy is only read. False, with the error state
// set, when it failed: a document missing from the backups' store is named. documentsRestored
// hears how many documents the new file holds.
bool restoreBackup(const QString& copy, const QString& newFile, int* documentsRestored = nullptr);
