#pragma once

#include "findimage.h"

#include <QString>

// The live items whose documents' names or notes hold the wanted text (given upper-cased
// when letter case is ignored), as found entries in file order; positions already found
// are left out. An empty text when all could be read, else what went wrong.
QString findInDocuments(KeyedFile& file, const QString& wanted, bool ignoreCase,
                        const std::vector<FoundStretch>& alreadyFound, FoundStretch& out);
