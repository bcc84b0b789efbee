/*
 * Checks the conversion of TPS files into item files by writing a small TPS file, converting it
 * and reading the result back. Records go through ItemTpsWriter, or raw through TpsWriter, to the
 * source; convertTpsFile, or convertTpsForOpening with its questions, makes the target, and
 * itemsOf reads that for comparison. The window script must be told of the windows before the call
 * that opens them. Damage is done to the bytes between writing and converting, and the counts,
 * messages and files left behind are compared with what it must cost.
 */
#include "../interchange/conversionfixture.h"
#include "interchange/tpsconversion.h"
#include "recordgenerator.h"
#include "runsql.h"
#include "succeeded.h"
#include "tps/tpsfile.h"
#include "tpsitemwriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString progress = QStringLiteral("Converting File from .TPS");

// Stands first in the item tables written here. It counts as a record read but not as an item, nor
// does a deleted record, so the three records of items() are summed up as 1 item.
ItemRecord header() {
    ItemRecord h;
    h.createdDate = h.changedDate = 81000;
    h.createdTime = h.changedTime = 4000001;
    return h;
}

// Every field filled, texts beyond ASCII, a description longer than a page.
ItemRecord fullItem() {
    ItemRecord r;
    // é, the curly quotes, € and Å are in Windows-1252 but outside ASCII, so a wrong code page
    // shows up in these texts.
    r.title = QStringLiteral("Café table, “oak”");
    r.buyDate = QStringLiteral("80123");
    r.buyPrice = Amount::fromHundredths(-1234567);
    r.givenTo = QStringLiteral("given");
    r.dateGiven = QStringLiteral("date given");
    r.category = QStringLiteral("Furniture");
    r.room = QStringLiteral("Kitchen");
    r.location = QStringLiteral("corner");
    r.brand = QStringLiteral("Brand €");
    r.serial = QStringLiteral("SN-1");
    r.model = QStringLiteral("Model 9");
    r.value = Amount::fromHundredths(999999999);
    r.insured = QStringLiteral("Home policy");
    r.warranty = QStringLiteral("2 years");
    r.heir = QStringLiteral("Ånna");
    r.custom1 = QStringLiteral("c1");
    r.quantity = QStringLiteral("2");
    r.custom2 = QStringLiteral("c2");
    r.condition = QStringLiteral("Good");
    r.photoFile = QStringLiteral("photos/table.png");
    r.deleted = 0;
    r.createdDate = 81467;
    r.createdTime = 3600001;
    r.changedDate = 81468;
    r.changedTime = 8640000;
    r.roomKey = QStringLiteral("Kitchen (Café table)");
    r.titleKey = QStringLiteral("Café table (Kitchen)");
    r.listByStars = 3;
    r.history = QStringLiteral("Bought in 1999.\r\nRepaired twice.");
    r.store = QStringLiteral("Store");
    QString description;
    // The lines grow with the digits of the number in them: 27 characters, then 28, 29 and 30. The
    // last one starts at 4970 and brings the text to exactly 5000, the width of the field, so the
    // longest text that fits is tested without a cut.
    while (description.size() < 4990)
        description += QStringLiteral("line %1 of the description\r\n").arg(description.size());
    r.description = description;
    return r;
}

std::vector<ItemRecord> items() {
    ItemRecord lamp;
    lamp.title = QStringLiteral("Lamp");
    lamp.deleted = 1;
    return {header(), fullItem(), lamp};
}

// The tests need a directory of their own: some compare the whole list of files, and a stray one
// fails them. GoogleTest makes a fresh object for each test, so a test may point source elsewhere.
class TpsConversionTest : public ConversionTest {
protected:
    QString source = QStringLiteral("items.tps");
    QString target = QStringLiteral("items.trv");

    static void writeTps(const QString& name, const TpsWriter& writer,
                         TpsWriter::Options options = {}) {
        writer.write(name.toStdString(), options);
    }
    // Expects the progress window before the conversion starts, since the call returns only when
    // that is over. Tests that expect no window, or that press a button in it, call convertTpsFile
    // themselves.
    TpsConversionResult convert(const QString& password = {}) {
        script().expectWindow(progress);
        return convertTpsFile({source, target, password});
    }
};

TEST_F(TpsConversionTest, EveryItemFieldConvertsAsStoredUnderAnyPrefixAndCase) {
    for (const std::string prefix : {"MOV:", "zep:", ""}) {
        TpsWriter::Options small;
        // Pages of 1500 bytes are far smaller than the 5000 characters of the description, so that
        // text cannot fit on one page.
        small.pageBytes = 1500;
        writeTps(source, itemTpsWriter(items(), prefix), small);
        const QByteArray before = bytesOf(source);
        // Otherwise the file of the round before would still be there, and a conversion that wrote
        // nothing would pass the comparison.
        QFile::remove(target);
        const auto result = convert();
        ASSERT_TRUE(succeeded(result.outcome));
        EXPECT_EQ(result.read, 3);
        EXPECT_EQ(result.skipped, 0);
        EXPECT_EQ(itemsOf(target), items()) << prefix;
        EXPECT_EQ(bytesOf(source), before);
        EXPECT_EQ(QDir().entryList(QDir::Files), QStringList({"items.tps", "items.trv"}));
    }
}

TEST_F(TpsConversionTest, EncryptedCopyNeedsItsOwnerPassword) {
    TpsWriter::Options options;
    options.password = "secret";
    writeTps(source, itemTpsWriter(items()), options);
    // No password and a wrong one give different codes, so a caller can tell asking from asking
    // again. No window is expected for either.
    EXPECT_EQ(convertTpsFile({source, target}).outcome.code(), ErrorCode::PasswordNeeded);
    EXPECT_EQ(convertTpsFile({source, target, QStringLiteral("wrong")}).outcome.code(),
              ErrorCode::WrongPassword);
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_TRUE(succeeded(convert(QStringLiteral("secret")).outcome));
    EXPECT_EQ(itemsOf(target), items());
}

TEST_F(TpsConversionTest, OpeningAsksForNameAndPasswordAndTellsTheCounts) {
    TpsWriter::Options options;
    options.password = "secret";
    writeTps(source, itemTpsWriter(items()), options);
    // Makes an answer for the password window: it fills in the field and returns Accepted without
    // running the window. The inner lambda keeps the pointer and not the text, which is enough for
    // the string literals passed here, as they live to the end of the program.
    const auto typing = [](const char* password) {
        return [password](QDialog& window) {
            window.findChild<QLineEdit*>("password")->setText(QLatin1String(password));
            return int(QDialog::Accepted);
        };
    };
    // The expected course: the name is asked first, then the password, and again after a wrong
    // one; then the conversion runs and its counts are told.
    script().expectFile(QStringLiteral("Save Converted File As ..."), QStringLiteral("new.trv"));
    script().expectWindow(QStringLiteral("Owner Password"), typing("wrong"));
    script().expectWindow(QStringLiteral("Owner Password"), typing("secret"));
    script().expectWindow(progress);
    script().expectMessage(QStringLiteral("File Converted"));
    EXPECT_EQ(convertTpsForOpening(source, QString()), QStringLiteral("new.trv"));
    EXPECT_EQ(script().lastMessage().text, QStringLiteral("1 item was read from items.tps."));
    EXPECT_EQ(itemsOf(QStringLiteral("new.trv")), items());
}

TEST_F(TpsConversionTest, TextLongerThanItsFieldIsCutAndTold) {
    ItemRecord lamp;
    lamp.title = QStringLiteral("Lamp");
    ItemTpsWriter writer;
    writer.add(header());
    writer.add(lamp);
    // The description memo of record 2, longer than the field's 5000 characters.
    writer.writer().addMemo(1, 2, 1, std::string(6000, 'x'));
    writeTps(source, writer.writer());
    const auto result = convert();
    ASSERT_TRUE(succeeded(result.outcome));
    EXPECT_EQ(result.cutTexts, 1);
    EXPECT_EQ(itemsOf(target).at(1).description.text(), QString(5000, QLatin1Char('x')));
    EXPECT_EQ(tpsConversionSummary(source, result),
              QStringLiteral("1 item was read from items.tps.\nA text was longer "
                             "than its field and was cut to fit."));
}

// What a conversion stores is a contract of its own: kept exactly, not only field for field.
TEST_F(TpsConversionTest, ConvertedItemsKeepTheirExactBytes) {
    // The number is fixed, and the generator must give the same 200 records for it at each run, or
    // the hash below could not hold.
    RecordGenerator generate(20261221);
    ItemTpsWriter writer;
    writer.add(header());
    writer.add(fullItem());
    // With the header and the full item before them and the vase after, these make 203 records, so
    // the vase is record 203.
    for (int i = 0; i < 200; ++i)
        writer.add(generate.record());
    ItemRecord vase;
    vase.title = QStringLiteral("Vase");
    writer.add(vase);
    // Memos of record 203: a history ending in zeros and blanks, and a description whose cut
    // ends in a zero and a blank.
    writer.writer().addMemo(1, 203, 0, std::string("Bought \x80 5\0\0  ", 14));
    // Lengths are passed along because the texts hold zeros, at which a plain C string would end.
    // Here 4998 + 4 = 5002 characters are cut to 5000, which leaves the x's, the zero and one
    // blank; this is the one cut text counted below. The history has 14 bytes and fits.
    writer.writer().addMemo(1, 203, 1, std::string(4998, 'x') + std::string("\0 yy", 4));
    writeTps(source, writer.writer());
    const auto result = convert();
    ASSERT_TRUE(succeeded(result.outcome));
    EXPECT_EQ(result.read, 203);
    EXPECT_EQ(result.cutTexts, 1);
    EXPECT_EQ(QCryptographicHash::hash(storedContent(target), QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString(),
              "8394f51300791dbcd41a745b278ec20ba1d3b93b08bd9f8c1688b60dd3c0a442");
}

TEST_F(TpsConversionTest, RecordWithAValueTheItemFileCannotKeepIsSkippedAndNamed) {
    ItemRecord lamp;
    lamp.title = QStringLiteral("Lamp");
    ItemTpsWriter writer;
    writer.add(header());
    writer.add(lamp);
    tps::File written;
    ASSERT_TRUE(written.open(writer.writer().bytes({})).ok());
    auto data = written.record(written.tables().at(0), 1).data;
    // The buying price, at the offset of the item record, is no decimal any more.
    std::fill(data.begin() + 120, data.begin() + 125, std::uint8_t(0xaa));
    // A packed decimal keeps one digit in each half-byte, and a is no digit, so 0xaa gives no
    // number. The spoilt copy of the lamp goes in as record 3; the header and the lamp itself stay
    // readable.
    writer.writer().addRecord(1, 3, data);
    writeTps(source, writer.writer());
    const auto result = convert();
    ASSERT_TRUE(succeeded(result.outcome));
    EXPECT_EQ(result.read, 2);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(result.problems, QStringList{"Record 3 was skipped: its field MOV:BUYPRICE holds no "
                                           "value the item file can keep."});
    EXPECT_EQ(itemsOf(target).size(), 2u);
}

// A table of records numbered 1 on, the first a header, the others titled "Item N"; those
// given have a buying price that is no decimal.
TpsWriter manyRecords(std::uint32_t count, const std::vector<std::uint32_t>& unreadable) {
    // One header is written the normal way just to learn its raw bytes. They serve as the pattern
    // for the rows, which differ from it in title and, where asked, in price.
    ItemTpsWriter shape;
    shape.add(header());
    tps::File written;
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function that has a
    // result cannot do.
    EXPECT_TRUE(written.open(shape.writer().bytes({})).ok());
    const auto plain = written.record(written.tables().at(0), 0).data;
    const auto titleWidth = std::size_t(itemFileDeclaration().fields[ItemField::Title].width);
    ItemTpsWriter table;
    table.writer().addRecord(1, 1, plain);
    for (std::uint32_t number = 2; number <= count; ++number) {
        auto data = plain;
        putText(data, 0, "Item " + std::to_string(number), titleWidth);
        if (std::find(unreadable.begin(), unreadable.end(), number) != unreadable.end())
            std::fill(data.begin() + 120, data.begin() + 125, std::uint8_t(0xaa));
        table.writer().addRecord(1, number, data);
    }
    return table.writer();
}

// More records than are decoded ahead of the writing: every one in its place, the skipped
// ones told in their order.
TEST_F(TpsConversionTest, ManyRecordsKeepTheirOrderAndTheirSkipsAreToldInOrder) {
    writeTps(source, manyRecords(3000, {700, 2100}));
    const auto result = convert();
    ASSERT_TRUE(succeeded(result.outcome));
    EXPECT_EQ(result.read, 2998);
    EXPECT_EQ(result.skipped, 2);
    const QString why = QStringLiteral("its field MOV:BUYPRICE holds no value the item file can "
                                       "keep.");
    EXPECT_EQ(result.problems,
              QStringList({"Record 700 was skipped: " + why, "Record 2100 was skipped: " + why}));
    // The header comes back as the first record and has no title, hence the empty string at the
    // front.
    QStringList expected = {QString()};
    for (int number = 2; number <= 3000; ++number)
        if (number != 700 && number != 2100)
            expected << QStringLiteral("Item %1").arg(number);
    QStringList titles;
    for (const ItemRecord& item : itemsOf(target))
        titles << item.title.text().trimmed();
    EXPECT_EQ(titles, expected);
}

TEST_F(TpsConversionTest, TheSourceAndAnOpenItemFileAreNeverWritten) {
    writeTps(source, itemTpsWriter(items()));
    const QByteArray before = bytesOf(source);
    // The same file under another spelling: comparing the two names as plain text would not notice
    // that they are one.
    auto result = convertTpsFile({source, QStringLiteral("./items.tps")});
    EXPECT_EQ(result.outcome.code(), ErrorCode::SharingViolation);
    EXPECT_EQ(result.outcome.message(), QStringLiteral("./items.tps is the file being converted."));
    EXPECT_EQ(bytesOf(source), before);

    makeItemFile(target, {});
    ItemRecord record;
    ItemFile openFile(record);
    openFile.setName(target);
    EXPECT_TRUE(succeeded(openFile.open()));
    result = convertTpsFile({source, target});
    EXPECT_EQ(result.outcome.message(),
              QStringLiteral("items.trv is open in Trovella Manager and can't be replaced."));
    openFile.close();
    // A conversion would have left the three records of items(); a single one shows that the open
    // file was not replaced.
    EXPECT_EQ(itemsOf(target).size(), 1u);
}

TEST_F(TpsConversionTest, FileWithoutItemTableIsRefusedNamingItsTables) {
    source = QStringLiteral(TPS_FIXTURES_DIR "/table.tps");
    writeFile(target, "kept");
    const auto result = convertTpsFile({source, target});
    EXPECT_EQ(result.outcome.code(), ErrorCode::InvalidDataFile);
    EXPECT_TRUE(
        result.outcome.message().endsWith(QStringLiteral("holds no table of items. Its tables: "
                                                         "UNNAMED (table 1).")))
        << result.outcome.message().toStdString();
    EXPECT_EQ(bytesOf(target), "kept");
}

// The new file is made ready while the older one is read: an older file that cannot be
// converted leaves nothing of it, and the target as it was.
TEST_F(TpsConversionTest, AnOlderFileThatCannotBeConvertedLeavesTheTargetAsItWas) {
    TpsWriter::Options locked;
    locked.password = "secret";
    writeTps(QStringLiteral("locked.tps"), itemTpsWriter(items()), locked);
    // Without a password, plain text cannot be told from an encrypted file, so the row for it
    // expects PasswordNeeded and a message that begins with the other possibility.
    writeFile(QStringLiteral("text.tps"), "no pages here");
    QFile::copy(QStringLiteral(TPS_FIXTURES_DIR "/table.tps"), QStringLiteral("table.tps"));
    const struct {
        const char* source;
        const char* password;
        long outcome;
        const char* told;
    } rows[] = {
        {"missing.tps", "", ErrorCode::FileNotFound, "missing.tps could not be read: "},
        {"text.tps", "", ErrorCode::PasswordNeeded, "text.tps is no TPS file"},
        {"locked.tps", "wrong", ErrorCode::WrongPassword,
         "The owner password does not open locked.tps."},
        {"table.tps", "", ErrorCode::InvalidDataFile, "table.tps holds no table of items."},
    };
    writeFile(target, "kept");
    const QStringList files = QDir().entryList(QDir::Files);
    for (const auto& row : rows) {
        const auto result =
            convertTpsFile({QLatin1String(row.source), target, QLatin1String(row.password)});
        EXPECT_EQ(result.outcome.code(), row.outcome) << row.source;
        EXPECT_TRUE(result.outcome.message().startsWith(QLatin1String(row.told)))
            << result.outcome.message().toStdString();
        EXPECT_EQ(bytesOf(target), "kept") << row.source;
        EXPECT_EQ(QDir().entryList(QDir::Files), files) << row.source;
    }
}

TEST_F(TpsConversionTest, CancelLeavesNoFileAndTheOldTargetWhole) {
    writeTps(source, itemTpsWriter(items()));
    writeFile(target, "kept");
    // The button is clicked before exec() starts the loop of the window, so a cancel at the
    // earliest moment must be noticed too.
    script().expectWindow(progress, [](QDialog& window) {
        window.findChild<QPushButton*>("cancelButton")->click();
        return window.exec();
    });
    EXPECT_EQ(convertTpsFile({source, target}).outcome.code(), ErrorCode::Cancelled);
    EXPECT_EQ(bytesOf(target), "kept");
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList({"items.tps", "items.trv"}));
}

TEST_F(TpsConversionTest, CancelStopsTheReadingOfALargeFile) {
    writeTps(source, manyRecords(5000, {}));
    script().expectWindow(progress, [](QDialog& window) {
        window.findChild<QPushButton*>("cancelButton")->click();
        return window.exec();
    });
    EXPECT_EQ(convertTpsFile({source, target}).outcome.code(), ErrorCode::Cancelled);
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList({"items.tps"}));
}

TEST_F(TpsConversionTest, DamagedPageIsSkippedAndCounted) {
    std::vector<ItemRecord> many = {header()};
    for (int i = 0; i < 60; ++i) {
        ItemRecord r;
        r.title = QStringLiteral("Item %1").arg(i);
        many.push_back(r);
    }
    TpsWriter::Options options;
    options.pageBytes = 3000;
    auto bytes = itemTpsWriter(many).bytes(options);
    tps::File file;
    ASSERT_TRUE(file.open(bytes).ok());
    // Index 4 is the page told as Page 5, since messages count pages from 1. Its header is copied
    // from the undamaged file and gives the offset to damage and the number of records that must
    // be told as skipped.
    const auto page = file.pages().at(4);
    bytes[page.offset + tps::PageHeader::size] = 0; // no run of length 0
    writeFile(source,
              QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    const auto result = convert();
    ASSERT_TRUE(succeeded(result.outcome));
    EXPECT_EQ(result.skipped, page.recordCount);
    EXPECT_EQ(result.read + result.skipped, 61);
    EXPECT_EQ(long(itemsOf(target).size()), result.read);
    EXPECT_TRUE(tpsConversionSummary(source, result)
                    .contains(QStringLiteral("Page 5 (at byte %1) is damaged").arg(page.offset)));
}

// Records 1 to 33 of an item table: the header, 31 items and a deleted version; from
// `lostFrom` on they are stored under a table the file does not define, as when the
// definition of their table is damaged. Four records to a page when not run-length coded.
std::vector<std::uint8_t> thirtyThreeRecords(std::uint32_t lostFrom = 34) {
    std::vector<ItemRecord> records = {header()};
    for (int i = 1; i <= 31; ++i) {
        ItemRecord r;
        r.title = QStringLiteral("Item %1").arg(i);
        records.push_back(r);
    }
    ItemRecord old;
    old.title = QStringLiteral("Item 1");
    old.deleted = 1;
    records.push_back(old);
    tps::File written;
    EXPECT_TRUE(written.open(itemTpsWriter(records).bytes({})).ok());
    ItemTpsWriter table;
    // Record numbers run from 1, the index of record() from 0. With lostFrom 20, records 1 to 19
    // stay in table 1 and the other 14 go to table 7, which nothing defines; the default 34 lies
    // past the last record and loses none.
    for (std::uint32_t number = 1; number <= 33; ++number)
        table.writer().addRecord(number < lostFrom ? 1 : 7, number,
                                 written.record(written.tables().at(0), number - 1).data);
    TpsWriter::Options pages;
    pages.pageBytes = 5300;
    // Without coding, the size of the records alone decides how they fall on the pages, and the
    // cases below count on that.
    pages.runLengthCoding = false;
    return table.writer().bytes(pages);
}

// One kind of damage and what the conversion must tell of it. The counts hang together: held is
// the records read plus those lost, while items leaves the header and the deleted version out of
// those read.
struct Loss {
    const char* name;
    std::uint32_t inNoTableFrom; // the first record stored under no table the file defines
    // Changes the bytes of the file; the page changed, by its number, 0 for none.
    int (*damage)(std::vector<std::uint8_t>& bytes, const tps::File& file);
    long outcome; // the code the conversion ends in
    long read;
    long held;
    long items;
    const char* told; // in the summary, or the failure
};

// GoogleTest finds this through the namespace of Loss and prints the name of the case, where it
// would otherwise print raw bytes.
void PrintTo(const Loss& l, std::ostream* os) {
    *os << l.name;
}

class TpsLosses : public TpsConversionTest, public testing::WithParamInterface<Loss> {};

// The fourth page, holding four items.
constexpr std::size_t damagedPage = 3;

// Stores the low byte first: 5 becomes 05 00, and 0x0123 becomes 23 01.
void putLe16(std::vector<std::uint8_t>& bytes, std::size_t at, int value) {
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
}

// Every record is accounted for: what could not be read is told with where it was, and a
// conversion that read no item of a file holding records fails.
TEST_P(TpsLosses, AreToldWithTheRecordsTheFileHolds) {
    const Loss& loss = GetParam();
    auto bytes = thirtyThreeRecords(loss.inNoTableFrom);
    // Opened before the damage is done, because the cases take the offsets of the pages from it to
    // know which bytes to change.
    tps::File file;
    ASSERT_TRUE(file.open(bytes).ok());
    ASSERT_EQ(file.pages().at(damagedPage).recordCount, 4);
    // 0 means that no page was damaged, as pages are numbered from 1; the check of damagedPages
    // below turns it into an empty list.
    const int page = loss.damage(bytes, file);
    writeFile(source,
              QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    writeFile(target, "kept");
    const auto result = convert();
    EXPECT_EQ(result.outcome.code(), loss.outcome) << result.outcome.message().toStdString();
    EXPECT_EQ(result.read, loss.read);
    EXPECT_EQ(result.held(), loss.held);
    EXPECT_EQ(result.items, loss.items);
    EXPECT_EQ(result.damagedPages, page ? std::vector<int>{page} : std::vector<int>{});
    const QString told = QString::fromUtf8(loss.told).arg(page);
    if (loss.outcome == ErrorCode::None) {
        EXPECT_TRUE(tpsConversionSummary(source, result).contains(told))
            << tpsConversionSummary(source, result).toStdString();
        EXPECT_EQ(long(itemsOf(target).size()), loss.read);
    } else {
        EXPECT_EQ(result.outcome.message(), told);
        EXPECT_EQ(bytesOf(target), "kept");
    }
}

// Records under an undefined table are lost without a page to name: from 20 on, 19 are read, and
// less the header that is 18 items. From 2 on, the header alone is read, no item is left and the
// conversion fails. Losing the fourth page costs four items, so 33 read and 31 items become 29 and
// 27. The damage functions capture nothing, which lets them convert to the function pointer in
// Loss.
INSTANTIATE_TEST_SUITE_P(
    Cases, TpsLosses,
    testing::Values(
        Loss{"Whole", 34, [](auto&, const auto&) { return 0; }, ErrorCode::None, 33, 33, 31,
             "31 items were read from items.tps."},
        Loss{"SomeInNoTable", 20, [](auto&, const auto&) { return 0; }, ErrorCode::None, 19, 33, 18,
             "18 items were read from items.tps.\n19 of 33 records were read; 14 could not be."},
        Loss{"AllButTheHeaderInNoTable", 2, [](auto&, const auto&) { return 0; },
             ErrorCode::InvalidDataFile, 1, 33, 0,
             "No item could be read from items.tps: 1 of 33 records were read; 32 could not be."},
        Loss{"PageCountLowered", 34,
             [](auto& bytes, const auto& file) {
                 // The page now claims 3 records where it holds 4. It is given up as a whole, and
                 // four are still told as lost: 29 + 4 = 33.
                 putLe16(bytes, file.pages().at(damagedPage).offset + 10, 3);
                 return int(damagedPage) + 1;
             },
             ErrorCode::None, 29, 33, 27,
             "27 items were read from items.tps.\n29 of 33 records were read; 4 could not be "
             "(page %1)."},
        Loss{"PageCountRaised", 34,
             [](auto& bytes, const auto& file) {
                 // With the count raised to 5, five records are told as lost though four were
                 // there, so the file seems to hold 29 + 5 = 34.
                 putLe16(bytes, file.pages().at(damagedPage).offset + 10, 5);
                 return int(damagedPage) + 1;
             },
             ErrorCode::None, 29, 34, 27, "29 of 34 records were read; 5 could not be "},
        Loss{"PageHeaderNotAtItsPlace", 34,
             [](auto& bytes, const auto& file) {
                 // In a number stored low byte first, this bit is worth 0x4000. The count at
                 // offset 10 is untouched, and four records are told as lost.
                 bytes[file.pages().at(damagedPage).offset + 1] ^= 0x40;
                 return int(damagedPage) + 1;
             },
             ErrorCode::None, 29, 33, 27, "29 of 33 records were read; 4 could not be "},
        Loss{"PageHeaderUnreadable", 34,
             [](auto& bytes, const auto& file) {
                 const auto at = file.pages().at(damagedPage).offset;
                 putLe16(bytes, at + 4, 0);
                 bytes[at] ^= 0x40;
                 return int(damagedPage) + 1;
             },
             ErrorCode::None, 29, 33, 27, "29 of 33 records were read; 4 could not be (page %1)."},
        Loss{"LastPageOutsideTheHeadersRanges", 34,
             [](auto& bytes, const auto& file) {
                 // The end of the one range, in pages after the header.
                 putLe16(bytes, 0x110, int((file.pages().back().offset - 0x200) >> 8));
                 // For a last page at 0x2200, say, the value stored above is (0x2200 - 0x200) >> 8
                 // = 0x20, so the range ends where that page begins. The page holds the last item
                 // and the deleted version: two records are lost but one item, 31 to 30. Its
                 // number equals the number of pages, as they count from 1.
                 return int(file.pages().size());
             },
             ErrorCode::None, 31, 33, 30,
             "30 items were read from items.tps.\n31 of 33 records were read; 2 could not be "
             "(page %1)."}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TpsConversionTest, OpeningAPartlyReadFileAsksBeforeItKeepsWhatWasRead) {
    const auto bytes = thirtyThreeRecords(20);
    for (const int answer : {Modal::No, Modal::Yes}) {
        writeFile(source,
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        QFile::remove("new.trv");
        // The name is asked before the conversion and the question comes after it; the closing
        // message follows a Yes and not a No.
        script().expectFile(QStringLiteral("Save Converted File As ..."),
                            QStringLiteral("new.trv"));
        script().expectWindow(progress);
        script().expectMessage(QStringLiteral("Not Every Record Could Be Read"), answer);
        if (answer == Modal::Yes)
            script().expectMessage(QStringLiteral("File Converted"));
        // Messages add up over both rounds, so the question of this round is the first one after
        // those already there.
        const std::size_t before = script().messages().size();
        const QString opened = convertTpsForOpening(source, QString());
        EXPECT_EQ(opened, answer == Modal::Yes ? QStringLiteral("new.trv") : QString());
        EXPECT_EQ(QFile::exists("new.trv"), answer == Modal::Yes);
        const QString asked = script().messages().at(before).text;
        EXPECT_TRUE(asked.contains("19 of 33 records were read; 14 could not be.\n"))
            << asked.toStdString();
        EXPECT_TRUE(asked.endsWith("Keep the items that were read as new.trv?"));
    }
}

TEST_F(TpsConversionTest, SampleInventoryRoundTripsThroughTheOlderFormat) {
    // The sample imported as it is, and exported: what the converted file must give.
    script().expectWindow(QStringLiteral("Converting File from .CSV"));
    ASSERT_TRUE(importFromCsv({QStringLiteral(SAMPLE_CSV), QStringLiteral("sample.trv")}));
    // This export is the measure for the later one: the same records go straight to CSV here, and
    // by way of a TPS file there.
    script().expectWindow(QStringLiteral("Converting File"));
    ASSERT_TRUE(exportToCsv({QStringLiteral("sample.trv"), QStringLiteral("sample.csv"),
                             OpenMode::ReadOnly | OpenMode::DenyNone}));

    writeTps(source, itemTpsWriter(itemsOf(QStringLiteral("sample.trv"))));
    ASSERT_TRUE(succeeded(convert().outcome));
    script().expectWindow(QStringLiteral("Converting File"));
    ASSERT_TRUE(exportToCsv(
        {target, QStringLiteral("converted.csv"), OpenMode::ReadOnly | OpenMode::DenyNone}));
    const QByteArray expected = bytesOf(QStringLiteral("sample.csv"));
    // Two empty exports would be equal as well; the size rules that out.
    EXPECT_GT(expected.size(), 1000);
    EXPECT_EQ(bytesOf(QStringLiteral("converted.csv")), expected);
}
} // namespace
