/*
 * Checks the reader of TPS files, from run-length coding and code page up to tables, records and
 * memos. Some tests open stored fixtures; others let TpsWriter make a file in memory, so that one
 * property such as field type, page size or a damaged byte can be varied. In both, tps::File takes
 * the whole file, finds its pages and tables, and hands out raw records, which readValue turns
 * into typed values by the field's definition. Expected values are mostly compared as text.
 */
#include "fixture.h"
#include "tps/codepage.h"
#include "tps/page.h"
#include "tps/tpsfile.h"
#include "tpswriter.h"

#include <QFile>

namespace {
// A fixture that cannot be opened is reported by name and gives no bytes, so the opening that
// follows fails as well.
std::vector<std::uint8_t> fixture(const char* name) {
    QFile file(QStringLiteral(TPS_FIXTURES_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// Every value of every record, as text, in field order.
// A writer holding table 1, "T", of one field that fills its records.
TpsWriter oneFieldTable(tps::FieldType type, const char* name, std::uint16_t length) {
    tps::TableDefinition def;
    tps::Field f;
    f.type = type;
    f.name = name;
    f.length = length;
    def.fields = {f};
    def.recordLength = length;
    TpsWriter writer;
    writer.addTable(1, "T", def);
    return writer;
}

// Goes record by record, then by field, then by element; a field with elements 0 still gives one
// value. What cannot be read becomes "?", so the other values keep their places. A decimal shows
// its digits, a slash and its number of decimals; dates and times are not padded, as in 2016-2-9.
std::vector<std::string> valuesOf(tps::File& file, const tps::File::Table& table) {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < table.records; ++r) {
        const auto record = file.record(table, r);
        for (const auto& field : table.definition.fields)
            for (int e = 0; e < std::max<int>(field.elements, 1); ++e) {
                const auto v = tps::readValue(field, record.data, e);
                if (!v) {
                    out.push_back("?");
                    continue;
                }
                std::visit(
                    [&](const auto& x) {
                        using T = std::decay_t<decltype(x)>;
                        // With if constexpr the branches for other types are dropped, as their
                        // members would not compile for this one. The last else is for times.
                        if constexpr (std::is_same_v<T, std::int64_t>)
                            out.push_back(std::to_string(x));
                        else if constexpr (std::is_same_v<T, double>)
                            out.push_back(std::to_string(x));
                        else if constexpr (std::is_same_v<T, std::string>)
                            out.push_back(x);
                        else if constexpr (std::is_same_v<T, tps::Decimal>)
                            out.push_back((x.negative ? "-" : "") + x.digits + "/" +
                                          std::to_string(x.decimals));
                        else if constexpr (std::is_same_v<T, tps::Date>)
                            out.push_back(std::to_string(x.year) + "-" + std::to_string(x.month) +
                                          "-" + std::to_string(x.day));
                        else
                            out.push_back(
                                std::to_string(x.hours) + ":" + std::to_string(x.minutes) + ":" +
                                std::to_string(x.seconds) + "." + std::to_string(x.hundredths));
                    },
                    *v);
            }
    }
    return out;
}

// The owner is the record's own number, not its index in the table. A memo that is not there comes
// back as an empty string, so a comparison with a real text fails.
std::string memoOf(tps::File& file, const tps::File::Table& table, std::uint32_t owner,
                   std::size_t memo) {
    bool missing = false;
    const auto bytes = file.memo(table, owner, memo, missing);
    EXPECT_FALSE(missing);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TEST(TpsFixtures, TableHasTwoShortFieldsTwoIndexesAndOneRecord) {
    tps::File file;
    ASSERT_TRUE(file.open(fixture("table.tps")).ok());
    ASSERT_EQ(file.tables().size(), 1u);
    const auto& t = file.tables()[0];
    ASSERT_EQ(t.definition.fields.size(), 2u);
    EXPECT_EQ(t.definition.fields[0].name, "CON1:OUDNR");
    EXPECT_EQ(t.definition.fields[1].name, "CON1:NEWNR");
    EXPECT_EQ(t.definition.fields[0].type, tps::FieldType::Short);
    EXPECT_EQ(t.definition.fields[1].type, tps::FieldType::Short);
    EXPECT_EQ(t.definition.indexes.size(), 2u);
    EXPECT_TRUE(t.definition.memos.empty());
    // Ten records in the file and yet one in the table, so this counts more than rows of data.
    EXPECT_EQ(file.recordsRead(), 10u);
    ASSERT_EQ(t.records, 1u);
    EXPECT_EQ(file.record(t, 0).number, 2u);
    EXPECT_EQ(valuesOf(file, t), (std::vector<std::string>{"1", "1"}));
    EXPECT_TRUE(file.damagedPages().empty());
}

TEST(TpsFixtures, TableWithMemosJoinsEachRecordsMemos) {
    tps::File file;
    const auto bytes = fixture("table-with-memos.tps");
    EXPECT_EQ(bytes.size(), 1792u);
    ASSERT_TRUE(file.open(bytes).ok());
    EXPECT_EQ(file.lastIssuedRow(), 5u);
    EXPECT_EQ(file.changes(), 11u);
    ASSERT_EQ(file.pages().size(), 1u);
    // The page begins right after the 512 bytes of the file header, and 1792 - 512 leaves 1280
    // bytes for it.
    EXPECT_EQ(file.pages()[0].offset, 512u);
    EXPECT_EQ(file.pages()[0].recordCount, 14u);
    ASSERT_EQ(file.tables().size(), 1u);
    const auto& t = file.tables()[0];
    EXPECT_EQ(t.definition.fields.size(), 2u);
    ASSERT_EQ(t.definition.memos.size(), 2u);
    EXPECT_EQ(t.definition.fields[1].type, tps::FieldType::Date);
    const auto values = valuesOf(file, t);
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[0].substr(0, 9), "Joe Smith");
    EXPECT_EQ(values[1], "2016-2-9");
    EXPECT_EQ(memoOf(file, t, 2, 1), "Joe is a great guy to work with.");
    EXPECT_EQ(memoOf(file, t, 2, 0), "He also likes sushi.");
    EXPECT_EQ(memoOf(file, t, 5, 0), "Has a strange last name.");
    bool missing = false;
    // Record 5 has memo 0, read above, but no memo 1: asking for that gives no value, not an empty
    // text.
    EXPECT_FALSE(file.memo(t, 5, 1, missing));
    EXPECT_FALSE(file.memo(t, 4, 0, missing));
}

TEST(TpsFixtures, TimesAndArraysOfGroups) {
    tps::File times;
    ASSERT_TRUE(times.open(fixture("table-with-time.tps")).ok());
    EXPECT_EQ(valuesOf(times, times.tables().at(0)),
              (std::vector<std::string>{"6:23:15.0", "12:59:59.0"}));

    tps::File arrays;
    ASSERT_TRUE(arrays.open(fixture("array-of-groups.tps")).ok());
    const auto& t = arrays.tables().at(0);
    const auto record = arrays.record(t, 0);
    const auto& texts = t.definition.fields.at(1);
    const auto& longs = t.definition.fields.at(2);
    EXPECT_EQ(texts.elements, 6);
    EXPECT_EQ(std::get<std::string>(*tps::readValue(texts, record.data, 5)).substr(0, 5), "Sixth");
    EXPECT_EQ(std::get<std::int64_t>(*tps::readValue(longs, record.data, 3)), 4);
    EXPECT_FALSE(tps::readValue(longs, record.data, 6));
    EXPECT_EQ(t.definition.fields.at(3).type, tps::FieldType::Group);
}

// Reading a file by its path tells each failure with its code, naming the file.
TEST(TpsFixtures, AFileThatCannotBeReadIsToldByName) {
    const QString missing = QStringLiteral(TPS_FIXTURES_DIR "/missing.tps");
    const QString encrypted = QStringLiteral(TPS_FIXTURES_DIR "/encrypted-a.tps");
    // The reader reports an encrypted file as InvalidDataFile without a password and as
    // AccessDenied with a wrong one; the conversion tells these as PasswordNeeded and
    // WrongPassword. Messages are compared by their beginning. An empty beginning matches
    // anything, so the successful row rests on its code and the empty file name.
    const struct {
        QString path;
        const char* password;
        long code;
        QString message;
    } rows[] = {
        {missing, "", ErrorCode::FileNotFound, missing + " could not be read: "},
        {encrypted, "", ErrorCode::InvalidDataFile,
         encrypted + " is no TPS file, or it is protected by an owner password."},
        {encrypted, "b", ErrorCode::AccessDenied,
         "The owner password does not open " + encrypted + "."},
        {encrypted, "a", ErrorCode::None, {}},
    };
    for (const auto& row : rows) {
        tps::File file;
        const Result read = file.read(row.path, row.password);
        EXPECT_EQ(read.code(), row.code) << row.path.toStdString();
        EXPECT_TRUE(read.message().startsWith(row.message)) << read.message().toStdString();
        EXPECT_EQ(read.file(), read.ok() ? QString() : row.path);
    }
}

TEST(TpsFixtures, EncryptedFileOpensOnlyWithItsOwnerPassword) {
    tps::File plain, encrypted;
    ASSERT_TRUE(plain.open(fixture("not-encrypted.tps")).ok());
    // One object is opened three times: a refused opening must leave nothing behind that spoils
    // the next.
    EXPECT_EQ(encrypted.open(fixture("encrypted-a.tps")).code(), ErrorCode::InvalidDataFile);
    EXPECT_EQ(encrypted.open(fixture("encrypted-a.tps"), "b").code(), ErrorCode::AccessDenied);
    ASSERT_TRUE(encrypted.open(fixture("encrypted-a.tps"), "a").ok());
    EXPECT_TRUE(encrypted.wasEncrypted());
    const auto values = valuesOf(plain, plain.tables().at(0));
    EXPECT_EQ(values.size(), 17u * 4);
    EXPECT_EQ(valuesOf(encrypted, encrypted.tables().at(0)), values);
}

// A table with one field of every type, some of them arrays.
struct TypeCase {
    tps::FieldType type;
    std::uint16_t length;
    std::vector<std::uint8_t> bytes;
    // The value as text, or "?" where readValue must give none.
    std::string shown;
    // In an array, length covers the elements together: three Shorts have length 6.
    std::uint16_t elements = 1;
    int element = 0;
};

class TpsFieldTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(TpsFieldTypes, ReadAsWritten) {
    const TypeCase& c = GetParam();
    tps::TableDefinition def;
    tps::Field f;
    f.type = c.type;
    f.name = "T:F";
    // Three bytes of 0xee stand before the field, so a reader that ignored the offset would show
    // them.
    f.offset = 3;
    f.length = c.length;
    f.elements = c.elements;
    f.decimals = 2;
    def.fields = {f};
    def.recordLength = std::uint16_t(3 + c.length);
    std::vector<std::uint8_t> data(3 + c.bytes.size(), 0xee);
    std::copy(c.bytes.begin(), c.bytes.end(), data.begin() + 3);
    TpsWriter writer;
    writer.addTable(7, "T", def);
    writer.addRecord(7, 1, data);
    tps::File file;
    ASSERT_TRUE(file.open(writer.bytes({})).ok());
    const auto& t = file.tables().at(0);
    EXPECT_EQ(t.name, "T");
    const auto record = file.record(t, 0);
    const auto v = tps::readValue(t.definition.fields.at(0), record.data, c.element);
    if (c.shown == "?") {
        EXPECT_FALSE(v);
        return;
    }
    ASSERT_TRUE(v);
    std::string shown;
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                shown = std::to_string(x);
            else if constexpr (std::is_same_v<T, double>)
                shown = std::to_string(x);
            else if constexpr (std::is_same_v<T, std::string>)
                shown = x;
            else if constexpr (std::is_same_v<T, tps::Decimal>)
                shown = (x.negative ? "-" : "") + x.digits;
            else if constexpr (std::is_same_v<T, tps::Date>)
                shown = std::to_string(x.year) + "-" + std::to_string(x.month) + "-" +
                        std::to_string(x.day);
            else
                shown = std::to_string(x.hours) + ":" + std::to_string(x.minutes) + ":" +
                        std::to_string(x.seconds) + "." + std::to_string(x.hundredths);
        },
        *v);
    EXPECT_EQ(shown, c.shown);
}

using FT = tps::FieldType;
// Numbers lie low byte first: fe ff is 0xfffe, which is -2 as Short and 65534 as UShort. The
// Decimal f0 12 34 starts with f for minus, then has the digits 0 1 2 3 4; 0a holds a half-byte
// that is no digit. A Date is day, month, then 0x07ea = 2026; a Time runs from hundredths up to
// hours. A PString that claims 9 characters with 2 behind it has no value. Of the three Shorts,
// element 2 is the last, so element 3 gives none.
INSTANTIATE_TEST_SUITE_P(
    EveryType, TpsFieldTypes,
    testing::Values(TypeCase{FT::Byte, 1, {0xfe}, "254"},
                    TypeCase{FT::Short, 2, {0xfe, 0xff}, "-2"},
                    TypeCase{FT::UShort, 2, {0xfe, 0xff}, "65534"},
                    TypeCase{FT::Long, 4, {0xff, 0xff, 0xff, 0xff}, "-1"},
                    TypeCase{FT::ULong, 4, {0xff, 0xff, 0xff, 0xff}, "4294967295"},
                    TypeCase{FT::SReal, 4, {0x00, 0x00, 0xc0, 0x3f}, "1.500000"},
                    TypeCase{FT::Real, 8, {0, 0, 0, 0, 0, 0, 0x04, 0xc0}, "-2.500000"},
                    TypeCase{FT::Decimal, 3, {0xf0, 0x12, 0x34}, "-01234"},
                    TypeCase{FT::Decimal, 2, {0x0a, 0x00}, "?"},
                    TypeCase{FT::Date, 4, {21, 12, 0xea, 0x07}, "2026-12-21"},
                    TypeCase{FT::Time, 4, {99, 59, 30, 23}, "23:30:59.99"},
                    TypeCase{FT::String, 5, {'a', 'b', ' ', ' ', ' '}, "ab   "},
                    TypeCase{FT::CString, 5, {'a', 'b', 0, 'x', 'y'}, "ab"},
                    TypeCase{FT::PString, 5, {2, 'a', 'b', 'x', 'y'}, "ab"},
                    TypeCase{FT::PString, 3, {9, 'a', 'b'}, "?"},
                    TypeCase{FT::Group, 3, {1, 2, 'g'}, std::string("\x01\x02g")},
                    TypeCase{FT::Short, 6, {1, 0, 2, 0, 3, 0}, "3", 3, 2},
                    TypeCase{FT::Short, 6, {1, 0, 2, 0, 3, 0}, "?", 3, 3}));

TEST(TpsPages, RunsAndSharedBeginningsOverManyPagesReadBack) {
    TpsWriter writer = oneFieldTable(tps::FieldType::String, "T:TEXT", 300);
    for (std::uint32_t n = 1; n <= 200; ++n) {
        std::vector<std::uint8_t> data(300, ' ');
        putText(data, 0, "record " + std::to_string(n), 300);
        writer.addRecord(1, n, data);
    }
    // The same records with and without run-length coding. 200 records of 300 bytes at 1000 bytes
    // a page give more than 50 pages both ways, so the page limit applies to the size before
    // coding.
    for (const bool runs : {true, false}) {
        tps::File file;
        TpsWriter::Options options;
        options.pageBytes = 1000;
        options.runLengthCoding = runs;
        const auto bytes = writer.bytes(options);
        ASSERT_TRUE(file.open(bytes).ok());
        EXPECT_GT(file.pages().size(), 50u);
        EXPECT_EQ(file.pages()[3].storedSize != file.pages()[3].fullSize, runs);
        const auto& t = file.tables().at(0);
        ASSERT_EQ(t.records, 200u);
        EXPECT_EQ(valuesOf(file, t).at(199).substr(0, 11), "record 200 ");
    }
}

TEST(TpsPages, RunLengthCodingIsCheckedAgainstItsLimits) {
    // Plain bytes and repeats take turns: 2 bytes as they are (a b), the last one 3 times more (b
    // b b), then 1 byte as it is (c), six in all. The input may end after plain bytes, without a
    // repeat.
    const std::vector<std::uint8_t> packed = {2, 'a', 'b', 3, 1, 'c'};
    EXPECT_EQ(tps::unpackRuns(packed, 100),
              (std::vector<std::uint8_t>{'a', 'b', 'b', 'b', 'b', 'c'}));
    // Six bytes do not fit a limit of 5. Below, a plain run of length 0 is refused, and so is one
    // of 9 with a single byte behind it.
    EXPECT_FALSE(tps::unpackRuns(packed, 5));
    EXPECT_FALSE(tps::unpackRuns(std::vector<std::uint8_t>{0, 1}, 100));
    EXPECT_FALSE(tps::unpackRuns(std::vector<std::uint8_t>{9, 'a'}, 100));
    // 0x81 0x01: a count of 129 in two bytes.
    const std::vector<std::uint8_t> longRun = {1, 'z', 0x81, 0x01};
    // The low seven bits come first: 0x81 gives 1 and says that more follows, and 0x01 adds 1 x
    // 128. With the z itself that makes 1 + 129 = 130 bytes.
    EXPECT_EQ(tps::unpackRuns(longRun, 200)->size(), 130u);
}

TEST(TpsPages, DamagedPageIsToldByNumberAndTheOthersRead) {
    TpsWriter writer = oneFieldTable(tps::FieldType::Long, "T:N", 4);
    for (std::uint32_t n = 1; n <= 100; ++n) {
        std::vector<std::uint8_t> data(4, 0);
        putLe(data, 0, n, 4);
        writer.addRecord(1, n, data);
    }
    TpsWriter::Options options;
    options.pageBytes = 200;
    auto bytes = writer.bytes(options);
    tps::File whole;
    ASSERT_TRUE(whole.open(bytes).ok());
    // Taken from the undamaged file: the offset says where to damage the page, the count how many
    // records must be missing. Index 2 is page number 3.
    const auto third = whole.pages().at(2);
    // The first record's flags lose their lengths: the page cannot be read.
    bytes[third.offset + tps::PageHeader::size] = 0;
    bytes[third.offset + tps::PageHeader::size + 1] = 0x01;
    tps::File damaged;
    ASSERT_TRUE(damaged.open(bytes).ok());
    ASSERT_EQ(damaged.damagedPages().size(), 1u);
    EXPECT_EQ(damaged.damagedPages()[0].number, 3);
    EXPECT_EQ(damaged.damagedPages()[0].records, third.recordCount);
    EXPECT_EQ(damaged.tables().at(0).records + third.recordCount, 100u);
}

TEST(TpsPages, TruncatedFilesAreRefusedOrReadAsFarAsTheyGo) {
    TpsWriter writer;
    tps::TableDefinition def;
    writer.addTable(1, "T", def);
    writer.addRecord(1, 1, {});
    const auto bytes = writer.bytes({});
    // In steps of 7 the sizes pass 511, which is refused, and 518, which opens: 0x200 is 512, the
    // length of the file header. A file cut inside its page still opens.
    for (std::size_t size = 0; size < bytes.size(); size += 7) {
        tps::File file;
        const auto opened = file.open(
            std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size)));
        EXPECT_EQ(opened.ok(), size >= 0x200) << size;
    }
}

TEST(TpsCodePage, Windows1252ToUnicodeAndBack) {
    // 0x80, 0x93 and 0x94 become € and the curly quotes, whose Unicode numbers differ from the
    // bytes. 0x81 has no character in Windows-1252 and passes as U+0081, so the way back gives the
    // same byte.
    const std::string bytes = "caf\xe9 \x80 \x93q\x94 \x81";
    const QString text = tps::fromWindows1252(bytes);
    EXPECT_EQ(text, QStringLiteral("café € “q” \u0081"));
    EXPECT_EQ(tps::toWindows1252(text), bytes);
}

TEST(TpsCodePage, EveryByteGivesTheSameCharacterInUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    // The text already there shows that the function appends and does not replace. The expected
    // bytes come by way of fromWindows1252, so both routes must agree for the 256 byte values,
    // zero included.
    std::string utf8 = "kept ";
    tps::appendUtf8FromWindows1252(all, utf8);
    EXPECT_EQ(QByteArray::fromStdString(utf8), "kept " + tps::fromWindows1252(all).toUtf8());
}
} // namespace
