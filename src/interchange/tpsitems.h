#pragma once

#include "platform/keyedfile.h"
#include "tps/tpsfile.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Where each field of the item record is found in a table of the older format: a field
// or a memo of the same name, its prefix and letter case aside.
struct ItemTableMap {
    struct Source {
        enum Kind { Field, Memo } kind = Field;
        std::size_t index = 0;
    };
    const tps::File::Table* table = nullptr;
    std::vector<Source> sources; // one for each field of the item record, in record order
};

// The first table of the file holding every field of the item record.
std::optional<ItemTableMap> findItemTable(const tps::File& file);
// "ITEMS (table 1), table 2": how the user can tell the file's tables apart.
QString tableNames(const tps::File& file);

// What converting one record found.
struct RecordProblems {
    long cutTexts = 0;
    QString unreadable; // why the record cannot be taken; empty when it can
};

// The record as a row of the item file: texts from Windows-1252, cut to their widths
// (counted), amounts in hundredths, dates and times as day and clock numbers.
Row itemRow(tps::File& file, const ItemTableMap& map, const tps::File::Record& record,
            RecordProblems& problems);
