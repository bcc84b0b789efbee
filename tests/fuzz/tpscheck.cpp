/*
 * Opens the bytes, reads the fields and memos of the tables found, then reads the item table and
 * returns false once a record's success and its list of problems disagree.
 */
#include "tpscheck.h"

#include "interchange/tpsitems.h"

bool checkTpsBytes(const std::uint8_t* data, std::size_t size) {
    tps::File file;
    std::vector<std::uint8_t> bytes(data, data + size);
    // The password is tried when the first open calls the data invalid; a second refusal passes
    // the check.
    if (file.open(bytes).code() == ErrorCode::InvalidDataFile && !file.open(bytes, "a").ok())
        return true;
    for (const auto& table : file.tables()) {
        for (std::size_t r = 0; r < table.records; ++r) {
            const auto record = file.record(table, r);
            // With 3 elements, e runs from 0 to 3, one past the last.
            for (const auto& field : table.definition.fields)
                for (int e = 0; e < field.elements + 1; ++e)
                    tps::readValue(field, record.data, e);
            for (std::size_t m = 0; m < table.definition.memos.size(); ++m) {
                bool missing = false;
                file.memo(table, record.number, m, missing);
            }
        }
    }
    const auto map = findItemTable(file);
    if (!map)
        return true;
    StoredItem item;
    for (std::size_t r = 0; r < map->table->records; ++r) {
        RecordProblems problems;
        const bool read = readStoredItem(file, *map, file.record(*map->table, r), item, problems);
        if (problems.unreadable.isEmpty() != read)
            return false;
    }
    return true;
}
