#pragma once

#include <QString>

class QDialog;

// The Help menu's first two items: the manual at its contents, and at its search. The
// manual's window stays beside the others, so the user can read and work; it is
// returned, or null when the help file cannot be read (the user is told).
QDialog* helpContents();
QDialog* helpSearch();

// The help file these open. Unless set, the one beside the program, else the one
// in the installed data folder, else the one of the build tree.
void setHelpFile(const QString& path);
QString helpFile();
