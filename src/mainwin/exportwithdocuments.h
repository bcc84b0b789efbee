#pragma once

#include <QString>

// "Export with Documents...": asks where, then writes the item file at inventoryPath and its
// documents as one archive, telling what it wrote and where, or why it could not.
void exportWithDocuments(const QString& inventoryPath);
