/*
 * Parses a table's definition and reads single field values out of a record's data by it.
 * parseTableDefinition walks one run of bytes in which entries follow each other without a size of
 * their own, so each must be consumed to its exact end or the rest is misread. readValue and
 * readText then use a Field's type, offset and length to find an element through elementBytes,
 * which does the bounds check for both. Input that does not fit gives nullopt.
 */
#include "table.h"

#include "bytereader.h"

#include <algorithm>
#include <cstring>

namespace tps {
namespace {
bool isText(FieldType type) {
    return type == FieldType::String || type == FieldType::CString || type == FieldType::PString;
}

// An empty external file name is followed by a byte 1.
bool readExternalFile(ByteReader& in, std::string& name) {
    name = in.zeroTerminated();
    // After a name that is not empty no byte is read, since the next item follows its terminator
    // directly.
    return !name.empty() || in.u8() == 1;
}

std::optional<Field> readField(ByteReader& in) {
    Field f;
    f.type = FieldType(in.u8());
    f.offset = in.le16();
    f.name = in.zeroTerminated();
    f.elements = in.le16();
    f.length = in.le16();
    f.flags = in.le16();
    f.number = in.le16();
    // Decimals and texts carry extra items here and other types have none, so the type decides
    // where the next field begins.
    if (f.type == FieldType::Decimal) {
        f.decimals = in.u8();
        f.digits = in.u8();
    } else if (isText(f.type)) {
        f.textLength = in.le16();
        f.picture = in.zeroTerminated();
        // An empty picture has one more byte after it, which must be stepped over to stay in line.
        if (f.picture.empty())
            in.u8();
    }
    if (!in.ok())
        return std::nullopt;
    return f;
}

// bytes must hold at least sizeof(T) bytes; readValue checks that first. Copying avoids a
// misaligned read, as a field can start at any offset. The bytes are taken in the machine's own
// order.
template <typename T> T fromBytes(std::span<const std::uint8_t> bytes) {
    T v;
    std::memcpy(&v, bytes.data(), sizeof v);
    return v;
}

// The bytes of one element of a field; nullopt when they lie outside the data.
std::optional<std::span<const std::uint8_t>>
elementBytes(const Field& field, std::span<const std::uint8_t> data, int element) {
    const std::size_t size = field.elementLength();
    // With length 12 and 3 elements, size is 4 and element 2 starts at offset + 8. A negative
    // element gives a meaningless position here, but the next check refuses it.
    const std::size_t at = field.offset + std::size_t(element) * size;
    // An element count of 0 is treated as 1. The test of at comes before the subtraction, which
    // would otherwise wrap.
    if (element < 0 || element >= std::max<int>(field.elements, 1) || at > data.size() ||
        size > data.size() - at)
        return std::nullopt;
    return data.subspan(at, size);
}

// Reads two digits to a byte, with the sign in the first half-byte. The bytes 10 12 34 give
// negative and the digits 01234, which is -12.34 with two decimals. The number of digits follows
// from the element's length, not from field.digits.
std::optional<Decimal> readDecimal(const Field& field, std::span<const std::uint8_t> bytes) {
    // Without this the loop bound, size * 2 - 1, would wrap.
    if (bytes.empty())
        return std::nullopt;
    Decimal d;
    d.negative = (bytes[0] >> 4) != 0;
    d.decimals = field.decimals;
    for (std::size_t i = 0; i < bytes.size() * 2 - 1; ++i) {
        const std::size_t nibble = i + 1;
        const int digit = (bytes[nibble / 2] >> (nibble % 2 ? 0 : 4)) & 0x0f;
        if (digit > 9)
            return std::nullopt;
        d.digits.push_back(char('0' + digit));
    }
    // The decimal point must fall within the stored digits.
    if (d.decimals > int(d.digits.size()))
        return std::nullopt;
    return d;
}
} // namespace

std::optional<TableDefinition> parseTableDefinition(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    TableDefinition t;
    t.driverVersion = in.le16();
    t.recordLength = in.le16();
    // The three counts are read in the order they are declared, which is their order in the file.
    const std::size_t fields = in.le16(), memos = in.le16(), indexes = in.le16();
    // Counts come from the file, so each loop also stops once the reader has failed; the check at
    // the end then turns that into nullopt.
    for (std::size_t i = 0; i < fields && in.ok(); ++i) {
        auto field = readField(in);
        if (!field)
            return std::nullopt;
        t.fields.push_back(std::move(*field));
    }
    for (std::size_t i = 0; i < memos && in.ok(); ++i) {
        Memo m;
        if (!readExternalFile(in, m.externalFile))
            return std::nullopt;
        m.name = in.zeroTerminated();
        m.length = in.le16();
        m.flags = in.le16();
        t.memos.push_back(std::move(m));
    }
    for (std::size_t i = 0; i < indexes && in.ok(); ++i) {
        Index x;
        if (!readExternalFile(in, x.externalFile))
            return std::nullopt;
        x.name = in.zeroTerminated();
        x.flags = in.u8();
        const std::size_t components = in.le16();
        for (std::size_t c = 0; c < components && in.ok(); ++c) {
            x.fields.push_back(in.le16());
            in.le16(); // the component's flags
        }
        t.indexes.push_back(std::move(x));
    }
    if (!in.ok())
        return std::nullopt;
    return t;
}

std::optional<Value> readValue(const Field& field, std::span<const std::uint8_t> data,
                               int element) {
    // Text types and groups share readText's rules, and the result is copied so that the Value
    // does not depend on data.
    if (isText(field.type) || field.type == FieldType::Group) {
        const auto text = readText(field, data, element);
        return text ? std::optional<Value>(std::string(*text)) : std::nullopt;
    }
    const auto found = elementBytes(field, data, element);
    if (!found)
        return std::nullopt;
    const auto bytes = *found;
    // The length must match the type exactly: a Long of 3 or 5 bytes gives no value. Integers are
    // widened to 64 bits, so a large ULong stays positive.
    const auto needs = [&](std::size_t n) { return bytes.size() == n; };
    switch (field.type) {
    case FieldType::Byte:
        return needs(1) ? std::optional<Value>(std::int64_t(bytes[0])) : std::nullopt;
    case FieldType::Short:
        return needs(2) ? std::optional<Value>(std::int64_t(fromBytes<std::int16_t>(bytes)))
                        : std::nullopt;
    case FieldType::UShort:
        return needs(2) ? std::optional<Value>(std::int64_t(fromBytes<std::uint16_t>(bytes)))
                        : std::nullopt;
    case FieldType::Long:
        return needs(4) ? std::optional<Value>(std::int64_t(fromBytes<std::int32_t>(bytes)))
                        : std::nullopt;
    case FieldType::ULong:
        return needs(4) ? std::optional<Value>(std::int64_t(fromBytes<std::uint32_t>(bytes)))
                        : std::nullopt;
    case FieldType::SReal:
        return needs(4) ? std::optional<Value>(double(fromBytes<float>(bytes))) : std::nullopt;
    case FieldType::Real:
        return needs(8) ? std::optional<Value>(fromBytes<double>(bytes)) : std::nullopt;
    case FieldType::Date: {
        if (!needs(4))
            return std::nullopt;
        const auto v = fromBytes<std::uint32_t>(bytes);
        // 0x07E8020F is year 2024, month 2, day 15. The parts are not checked against a calendar.
        return Date{int(v >> 16), int((v >> 8) & 0xff), int(v & 0xff)};
    }
    case FieldType::Time: {
        if (!needs(4))
            return std::nullopt;
        const auto v = fromBytes<std::uint32_t>(bytes);
        // 0x0D1E0F32 is 13:30:15 and 50 hundredths. The top bit of the hours is masked off.
        return Time{int((v >> 24) & 0x7f), int((v >> 16) & 0xff), int((v >> 8) & 0xff),
                    int(v & 0xff)};
    }
    case FieldType::Decimal: {
        auto d = readDecimal(field, bytes);
        return d ? std::optional<Value>(std::move(*d)) : std::nullopt;
    }
    // The type is cast from a raw byte, so values outside the enum arrive here too.
    default:
        return std::nullopt;
    }
}

// The view points into data and lasts only as long as those bytes do.
std::optional<std::string_view> readText(const Field& field, std::span<const std::uint8_t> data,
                                         int element) {
    const auto found = elementBytes(field, data, element);
    if (!found)
        return std::nullopt;
    const auto bytes = *found;
    const auto text = [](std::span<const std::uint8_t> b) {
        return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
    };
    switch (field.type) {
    case FieldType::String:
    case FieldType::Group:
        // The whole element is returned, padding included.
        return text(bytes);
    case FieldType::CString: {
        // When there is no zero byte, find gives the end and the text fills the element.
        const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t(0));
        return text(bytes.first(std::size_t(end - bytes.begin())));
    }
    case FieldType::PString:
        // The first byte counts the text after it: in an 8-byte element it may be at most 7.
        if (bytes.empty() || bytes[0] > bytes.size() - 1)
            return std::nullopt;
        return text(bytes.subspan(1, bytes[0]));
    default:
        return std::nullopt;
    }
}

} // namespace tps
