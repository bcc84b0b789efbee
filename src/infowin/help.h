#pragma once

#include <QString>

// The Help menu's first two items: the manual at its contents, and at its search.
void helpContents();
void helpSearch();

// The help file these open. Unless set, the one beside the program, else the one
// in the installed data folder, else the one of the build tree.
void setHelpFile(const QString& path);
QString helpFile();
