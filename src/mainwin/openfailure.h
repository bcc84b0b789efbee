#pragma once

#include "platform/result.h"

#include <QString>

// What the main window tells when its item file cannot be opened: the file by its whole
// path, why, and what the user can do.

class ItemFile;

// Opens the file at path as the item file in use, its pages checked behind the lists. A file
// left unfinished (its keys must be rebuilt) is rebuilt when the user agrees; any other
// failure is told, and restored names the copy of a backup the user chose to open instead, if
// any. Returns whether the file is open.
bool openForWindow(ItemFile& file, const QString& path, QString& restored);
// Tells why path could not be opened, from the failure of its open. A damaged
// file with a whole backup is offered that backup, restored under a new name: returns that
// name, empty when none was made.
QString tellFailedOpen(const QString& path, const Result& failure);
