#pragma once

#include <QString>

// Spoils the first page of one of the item file's keys: the records still read, the check
// of the pages finds it.
void damageAKeyPage(const QString& name);
