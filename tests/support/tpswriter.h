#pragma once

#include "tps/table.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes files of the older keyed-file format from its description, for tests: tables with
// their definitions and names, data records, memos split into parts, pages of a chosen
// size, run-length coded or not, encrypted with an owner password or not.
class TpsWriter {
public:
    struct Options {
        std::size_t pageBytes = 4000; // the records of a page, unpacked, at most
        std::size_t memoPartBytes = 1000;
        bool runLengthCoding = true;
        std::string password; // empty: not encrypted
    };

    void addTable(std::uint32_t number, const std::string& name,
                  const tps::TableDefinition& definition);
    void addRecord(std::uint32_t table, std::uint32_t number, std::vector<std::uint8_t> data);
    void addMemo(std::uint32_t table, std::uint32_t owner, std::uint8_t memo,
                 const std::string& text);

    std::vector<std::uint8_t> bytes(const Options& options) const;
    void write(const std::string& path, const Options& options) const;

private:
    struct Record {
        std::vector<std::uint8_t> header, data;
    };
    std::vector<Record> records_;
    std::uint32_t lastRow_ = 0;
};

// Little-endian values at a place of a record's data.
void putLe(std::vector<std::uint8_t>& data, std::size_t at, std::uint64_t value, int bytes);
// A decimal of the given bytes, sign nibble first, from a whole number of its smallest unit.
void putDecimal(std::vector<std::uint8_t>& data, std::size_t at, std::int64_t units, int bytes);
// A text blank-padded to its width.
void putText(std::vector<std::uint8_t>& data, std::size_t at, const std::string& text,
             std::size_t width);
