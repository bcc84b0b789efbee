#pragma once

#include "platform/csv/csvfile.h"
#include "storage/itemrecord.h"

// A comma-delimited file of items: one line per record, the 31 values in record order.
class ItemCsvFile {
public:
    explicit ItemCsvFile(ItemRecord& buffer);

    ItemRecord& record;

    CsvFile& file() { return file_; }
    void setName(const QString& name) { file_.setName(name); }
    const QString& name() const { return file_.name(); }

    void create() { file_.create(); }
    void open(int mode = OpenMode::Standard) { file_.open(mode); }
    void close() { file_.close(); }
    void set() { file_.set(); }
    void append() { file_.append(record.toRow()); }
    void stream() { file_.stream(); }
    void flush() { file_.flush(); }

private:
    CsvFile file_;
};

// The columns of an item line: texts of the record's widths, amounts of 9 digits.
const CsvColumns& itemCsvColumns();
