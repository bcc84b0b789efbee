#pragma once

#include <QString>

// Writes a new item file of the given number of items: texts of household lengths,
// every tenth item with a history and a description text.
void writeInventory(const QString& path, int items);
