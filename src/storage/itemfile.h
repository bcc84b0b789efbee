#pragma once

#include "itemrecord.h"
#include "platform/errorstate.h"
#include "platform/keyedfile.h"

// An item file read into and written from one record buffer.
class ItemFile {
public:
    explicit ItemFile(ItemRecord& buffer);

    ItemRecord& record;
    // Report runs that share the open file; it is closed when the count falls to 0.
    int USED = 0;

    KeyedFile& file() { return file_; }
    const KeyedFile& file() const { return file_; }
    void setName(const QString& name) { file_.setName(name); }
    const QString& name() const { return file_.name(); }

    void create() { file_.create(); }
    void open(int mode = OpenMode::Standard) { file_.open(mode); }
    void openCheckingPagesLater(int mode = OpenMode::Standard) {
        file_.openCheckingPagesLater(mode);
    }
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    // Copies the closed file and its documents, which are in place before the copy takes
    // its name.
    void copyTo(const QString& target);

    void set() { file_.set(); }
    void next();
    void get(std::int64_t position);
    std::int64_t position() const { return file_.position(); }
    void add() { file_.add(record.toRow()); }
    void append() { file_.append(record.toRow()); }
    void put() { file_.put(record.toRow()); }
    // Marks the record last read deleted or live, leaving the rest of it as it is stored.
    void putDeleted(std::uint8_t deleted) { file_.putNumber(ItemField::Deleted, deleted); }
    void remove() { file_.remove(); }
    void buildKeys() { file_.buildKeys(); }
    void dropKeys() { file_.dropKeys(); }
    std::int64_t records() { return file_.records(); }

    void begin() { file_.begin(); }
    void commit() { file_.commit(); }
    void rollback() { file_.rollback(); }
    void stream() { file_.stream(); }
    void flush() { file_.flush(); }
    void removeStaleLock() { file_.removeStaleLock(); }

private:
    KeyedFile file_;
    Row row_;
};

// The header record every item file begins with: all blank, both stamps now.
void clearToHeader(ItemRecord& record);
// Creates the named item file with its header record; the file is left closed.
void createItemFile(ItemFile& file);