#pragma once

#include <QString>

// Spoils the first page of one of the item file's keys: the records still read, the check
// of the pages finds it.
void damageAKeyPage(const QString& name);
// Spoils the first page of the item table: no record can be read.
void damageTheItemTable(const QString& name);

// Leaves the item file as a crash in the middle of a change would: half of the change on
// disk, its journal hot beside it. The file must have several pages of items.
void leaveAnInterruptedChange(const QString& name);

// Leaves the item file as an import that stopped before its keys were built does: its keys
// must be rebuilt before it can be used.
void leaveKeysToRebuild(const QString& name);
