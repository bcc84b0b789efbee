#pragma once

#include "platform/keyedfile.h"
#include "tps/tpsfile.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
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

// A record as the item file stores it: its texts, and fields viewing them.
struct StoredItem {
    std::vector<std::string> texts;
    std::vector<KeyedFile::StoredField> fields;
};

// Reads the record into item, the fields valid until the next read: texts from
// Windows-1252 to UTF-8, cut to their widths (counted), amounts in hundredths, dates and
// times as day and clock numbers. False when the record cannot be taken (problems says why).
bool readStoredItem(tps::File& file, const ItemTableMap& map, const tps::File::Record& record,
                    StoredItem& item, RecordProblems& problems);
