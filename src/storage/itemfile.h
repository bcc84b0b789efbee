#pragma once

#include "itemrecord.h"
#include "platform/keyedfile.h"
#include "platform/result.h"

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

    Result create() { return file_.create(); }
    Result open(int mode = OpenMode::Standard) { return file_.open(mode); }
    Result openCheckingPagesLater(int mode = OpenMode::Standard) {
        return file_.openCheckingPagesLater(mode);
    }
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    // Copies the closed file and its documents, which are in place before the copy takes
    // its name.
    Result copyTo(const QString& target);

    Result set() { return file_.set(); }
    Result next();
    Result get(std::int64_t position);
    std::int64_t position() const { return file_.position(); }
    Result add() { return file_.add(record.toRow()); }
    Result append() { return file_.append(record.toRow()); }
    Result put() { return file_.put(record.toRow()); }
    // Marks the record last read deleted or live, leaving the rest of it as it is stored.
    Result putDeleted(std::uint8_t deleted) { return file_.putNumber(ItemField::Deleted, deleted); }
    Result remove() { return file_.remove(); }
    Result buildKeys() { return file_.buildKeys(); }
    Result dropKeys() { return file_.dropKeys(); }
    std::int64_t records() { return file_.records(); }

    Result begin() { return file_.begin(); }
    Result commit() { return file_.commit(); }
    Result rollback() { return file_.rollback(); }
    Result stream() { return file_.stream(); }
    Result flush() { return file_.flush(); }
    void removeStaleLock() { file_.removeStaleLock(); }

private:
    KeyedFile file_;
    Row row_;
};

// The header record every item file begins with: all blank, both stamps now.
void clearToHeader(ItemRecord& record);
// Creates the named item file with its header record; the file is left closed.
Result createItemFile(ItemFile& file);