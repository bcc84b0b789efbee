#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tps {

enum class FieldType : std::uint8_t {
    Byte = 0x01,
    Short = 0x02,
    UShort = 0x03,
    Date = 0x04,
    Time = 0x05,
    Long = 0x06,
    ULong = 0x07,
    SReal = 0x08,
    Real = 0x09,
    Decimal = 0x0a,
    String = 0x12,
    CString = 0x13,
    PString = 0x14,
    Group = 0x16,
};

// Names keep the file's bytes (its code page) and the table's prefix, as in "ITM:TITLE".
struct Field {
    FieldType type = FieldType::Byte;
    std::uint16_t offset = 0;
    std::string name;
    std::uint16_t elements = 1; // above 1: an array of equal elements
    std::uint16_t length = 0;   // all elements together
    std::uint16_t flags = 0;
    std::uint16_t number = 0;
    std::uint8_t decimals = 0; // decimals: digits after the point
    std::uint8_t digits = 0;   // decimals: digits in all
    std::uint16_t textLength = 0;
    std::string picture;

    std::uint16_t elementLength() const {
        return elements > 1 ? std::uint16_t(length / elements) : length;
    }
};

struct Memo {
    std::string externalFile;
    std::string name;
    std::uint16_t length = 0;
    std::uint16_t flags = 0;
    bool isBlob() const { return flags & 0x04; }
};

struct Index {
    std::string externalFile;
    std::string name;
    std::uint8_t flags = 0;
    std::vector<std::uint16_t> fields; // numbers of the fields the index orders by
};

struct TableDefinition {
    std::uint16_t driverVersion = 0;
    std::uint16_t recordLength = 0;
    std::vector<Field> fields;
    std::vector<Memo> memos;
    std::vector<Index> indexes;
};

// The definition from its fragments joined in order; nullopt when it does not parse.
std::optional<TableDefinition> parseTableDefinition(std::span<const std::uint8_t> bytes);

// Values of fields. Texts and groups keep the file's bytes.
struct Decimal {
    bool negative = false;
    std::string digits; // every stored digit, most significant first
    int decimals = 0;
};
struct Date {
    int year = 0, month = 0, day = 0; // all 0: no date
};
struct Time {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
using Value = std::variant<std::int64_t, double, Decimal, Date, Time, std::string>;

// One element of a field (0 for a field that is no array) of a record's data; nullopt
// when it lies outside the data or its bytes are no value of its type.
std::optional<Value> readValue(const Field& field, std::span<const std::uint8_t> data,
                               int element = 0);
// The bytes readValue gives for an element of a text field, without copying them; nullopt
// when the field is no text or group, or readValue would give none.
std::optional<std::string_view> readText(const Field& field, std::span<const std::uint8_t> data,
                                         int element = 0);

} // namespace tps
