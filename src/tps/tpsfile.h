#pragma once

#include "page.h"
#include "platform/result.h"
#include "table.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tps {

// A file of the older keyed-file format, read whole into memory and never written: a
// 512-byte header naming the ranges that hold pages, leaf pages holding records (table
// names and definitions, data, memos and index entries) and the tree's inner pages.
class File {
public:
    struct Table {
        std::uint32_t number = 0;
        std::string name; // empty when the file names no table (a file of one table)
        TableDefinition definition;
        std::size_t records = 0;
        std::size_t indexEntries = 0;
    };
    // A page that fails its checks: its records do not read as its header counts them, or
    // its header is no page header at its place where the ranges hold no free space.
    struct DamagedPage {
        int number = 0; // 1 for the first page in the file
        std::uint32_t offset = 0;
        std::size_t records = 0; // as its header counts them, 0 when it has no readable header
    };
    struct Record {
        std::uint32_t number = 0;
        std::vector<std::uint8_t> data;
    };

    // Takes the file's bytes. A file whose header is not readable as it stands is taken as
    // encrypted with the given owner password; without one it fails InvalidDataFile, with
    // one that does not open it AccessDenied.
    Result open(std::vector<std::uint8_t> bytes, std::string_view password = {});
    // Reads the file at path whole and opens it, its failures naming the file.
    Result read(const QString& path, std::string_view password = {});
    bool wasEncrypted() const { return encrypted_; }

    // From the file header.
    std::uint32_t lastIssuedRow() const { return lastIssuedRow_; }
    std::uint32_t changes() const { return changes_; }
    const std::vector<PageHeader>& pages() const { return pages_; }
    // Records of every kind on the pages that could be read.
    std::size_t recordsRead() const { return recordsRead_; }

    const std::vector<Table>& tables() const { return tables_; }
    const std::vector<DamagedPage>& damagedPages() const { return damaged_; }
    // Tables whose definition could not be read, by number.
    const std::vector<std::uint32_t>& unreadableTables() const { return unreadable_; }
    // Data records of no table the file defines readably: their definition is damaged.
    std::size_t recordsWithoutTable() const { return recordsWithoutTable_; }

    // The table's data records, the given one of them in record-number order.
    std::size_t recordCount(const Table& table) const { return table.records; }
    Record record(const Table& table, std::size_t ordinal);
    // A memo or BLOB of a record (memo is its place among the table's memos), its parts
    // joined, at most limit bytes of them; nullopt when it has none, or lacks a part
    // (missing is then set).
    std::optional<std::vector<std::uint8_t>> memo(const Table& table, std::uint32_t owner,
                                                  std::size_t memo, bool& missing,
                                                  std::size_t limit = SIZE_MAX);

private:
    struct Place {
        std::uint32_t page = 0;
        std::uint32_t ordinal = 0;
    };
    struct DataPlace {
        std::uint32_t table = 0, number = 0;
        Place place;
    };
    struct MemoPart {
        std::uint32_t table = 0, owner = 0;
        std::uint8_t memo = 0;
        std::uint16_t sequence = 0;
        Place place;
    };
    struct Fragment {
        std::uint32_t table = 0;
        std::uint16_t block = 0;
        std::vector<std::uint8_t> bytes;
    };

    // What the walk over the pages gathers for the tables.
    struct Scan {
        std::vector<Fragment> fragments;
        std::unordered_map<std::uint32_t, std::string> names;
        std::unordered_map<std::uint32_t, std::size_t> indexEntries;
    };

    bool decryptWith(std::string_view password);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pageRanges() const;
    void findPages(std::vector<DamagedPage>& damagedHeaders);
    void numberDamagedPages(std::vector<DamagedPage> damagedHeaders);
    void readPages(Scan& scan);
    void buildTables(Scan& scan);
    const std::vector<RawRecord>& pageRecords(std::uint32_t page);
    std::span<const std::uint8_t> payload(const Place& place);

    std::vector<std::uint8_t> bytes_;
    bool encrypted_ = false;
    std::uint32_t lastIssuedRow_ = 0, changes_ = 0;
    std::size_t recordsRead_ = 0;
    std::size_t recordsWithoutTable_ = 0;
    std::vector<PageHeader> pages_;
    std::vector<Table> tables_;
    std::vector<DamagedPage> damaged_;
    std::vector<std::uint32_t> unreadable_;
    std::vector<DataPlace> data_;
    std::vector<MemoPart> memos_;
    std::unordered_map<std::uint32_t, std::vector<RawRecord>> cache_;
};

// The record's header kinds, by the byte after the table number.
namespace RecordKind {
enum : std::uint8_t {
    Data = 0xf3,
    Metadata = 0xf6,
    TableDefinition = 0xfa,
    Memo = 0xfc,
    TableName = 0xfe, // at the very start of the header, which holds no table number
};
}

// The bytes of a BLOB within its joined memo parts: a 4-byte length, then the bytes.
std::optional<std::vector<std::uint8_t>> blobBytes(const std::vector<std::uint8_t>& memo);

} // namespace tps
