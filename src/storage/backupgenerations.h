#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct BackupCopy;

// The copies one load of an item file in a window took, oldest first. Of them the first,
// taken when the file was opened, is kept until a copy of a later day is; of the others
// the last hour keeps only the newest. A copy taken without a load is a load of its own.
struct BackupLoad {
    QStringList taken;
};

// Which of the copies, oldest first, age keeps at now: the newest one; the first of the
// load until a later day's copy is taken; in the last hour one a load; in the last day
// the newest of each hour; in the last month the newest of each day; in the last months
// given the newest of each month.
std::vector<bool> keptGenerations(const std::vector<BackupCopy>& copies, const BackupLoad& load,
                                  const QDateTime& now, int months);
