/*
 * Makes item files that are damaged, foreign, too new or closed to writing, and checks that none
 * of them opens, that the user is told in the right words and that the bytes on disk stay the
 * same. Each row of a table pairs a function that makes the file with the error code, warning and
 * halt text expected of it, and one parameterised test runs for each row. The makers share one
 * path in the current directory, and several start from the same good file before they spoil it. A
 * case may take away the right to write, so the fixture gives it back before the base class tears
 * down.
 */
#include "filebytes.h"
#include "fixture.h"
#include "succeeded.h"

#include "storage/checks.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {
QString itemFilePath() {
    return QDir::current().absoluteFilePath(QStringLiteral("Items.trv"));
}

// ASSERT_TRUE leaves only this function, so after a failed open the caller still runs on. The
// bytes are flushed when the QFile goes out of scope.
void writeBytes(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A good item file of several pages of 4096 bytes, then changed by the case.
void writeGoodItemFile() {
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFilePath());
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_TRUE(succeeded(file.begin()));
    // Sixty histories of 1000 letters make 60,000 characters, far more than one page, so a second
    // page is there to be spoilt or cut off.
    for (int i = 1; i <= 60; ++i) {
        record.clear();
        record.title = QStringLiteral("Item %1").arg(i);
        record.history = QString(1000, QLatin1Char(char('a' + i % 26)));
        EXPECT_TRUE(succeeded(file.add()));
    }
    EXPECT_TRUE(succeeded(file.commit()));
    file.close();
}

// sqlite3_open creates a file that does not exist yet, which the case of another program's
// database relies on.
void sqlite(const QString& name, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(name).constData(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void truncateTo(qint64 length) {
    writeGoodItemFile();
    QFile(itemFilePath()).resize(length);
}

// A negative offset counts from the end: -1 is the last byte. XOR with a value other than zero
// changes the byte whatever it was; at offset 3 the i (0x69) of SQLite's header text becomes 0x33.
void flipByteAt(qint64 offset) {
    writeGoodItemFile();
    QByteArray bytes = bytesOf(itemFilePath());
    bytes[offset < 0 ? bytes.size() + offset : offset] ^= char(0x5a);
    writeBytes(itemFilePath(), bytes);
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Root writes any file whatever its mode, but not one marked immutable.
void forbidWriting() {
    // An immutable file cannot be deleted or given another mode either, so allowWritingAgain() has
    // to follow.
    if (runningAsRoot())
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), itemFilePath()}), 0);
    else
        QFile::setPermissions(itemFilePath(), QFile::ReadOwner);
}

// The immutable mark goes first, because the mode cannot be changed while it is set. Results are
// not checked, since this runs after each case, also those that forbade nothing.
void allowWritingAgain() {
    if (runningAsRoot())
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), itemFilePath()});
    QFile::setPermissions(itemFilePath(), QFile::ReadOwner | QFile::WriteOwner);
}

struct BadFile {
    const char* name;
    std::function<void()> make;
    long openError;
    const char* warning;
    const char* halt;
};

// GoogleTest finds this by the type's namespace and prints the name in place of the raw bytes.
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.name;
}

const char* const accessError = "File Access Error";
const char* const invalidFile = "Invalid File";

// The code decides the texts: InvalidRecordDeclaration goes with invalidFile and its halt,
// InvalidDataFile and AccessDenied with accessError and "Disk Error". Offset 100 is the first byte
// after SQLite's file header, where the first page's type stands; offset 4096 is the same byte of
// the second page.
const BadFile badFiles[] = {
    {"NotADatabase",
     [] { writeBytes(itemFilePath(), QByteArray("Shopping list\n").repeated(300)); },
     ErrorCode::InvalidDataFile, accessError, "Disk Error"},
    {"Empty", [] { truncateTo(0); }, ErrorCode::InvalidRecordDeclaration, invalidFile,
     "Invalid File!"},
    {"TruncatedInTheHeader", [] { truncateTo(50); }, ErrorCode::InvalidRecordDeclaration,
     invalidFile, "Invalid File!"},
    {"TruncatedAfterTheFirstPage", [] { truncateTo(4096); }, ErrorCode::InvalidDataFile,
     accessError, "Disk Error"},
    {"TruncatedInTheMiddle", [] { truncateTo(QFile(itemFilePath()).size() / 2); },
     ErrorCode::InvalidRecordDeclaration, invalidFile, "Invalid File!"},
    {"MagicTextFlipped", [] { flipByteAt(3); }, ErrorCode::InvalidDataFile, accessError,
     "Disk Error"},
    {"FirstPageTypeFlipped", [] { flipByteAt(100); }, ErrorCode::InvalidDataFile, accessError,
     "Disk Error"},
    {"SecondPageTypeFlipped", [] { flipByteAt(4096); }, ErrorCode::InvalidDataFile, accessError,
     "Disk Error"},
    {"AnotherProgramsDatabase",
     [] {
         sqlite(itemFilePath(),
                "CREATE TABLE notes (id INTEGER, body TEXT); INSERT INTO notes VALUES (1, 'x')");
     },
     ErrorCode::InvalidRecordDeclaration, invalidFile, "Invalid File!"},
    {"NewerVersion",
     [] {
         // Only the version number is raised, by one, so nothing else in the file can be the
         // reason for the refusal.
         writeGoodItemFile();
         const QString newer = QStringLiteral("PRAGMA user_version = %1")
                                   .arg(itemFileDeclaration().currentVersion() + 1);
         sqlite(itemFilePath(), newer.toUtf8().constData());
     },
     ErrorCode::InvalidRecordDeclaration, invalidFile, "Invalid File!"},
    {"CannotBeWritten",
     [] {
         writeGoodItemFile();
         forbidWriting();
     },
     ErrorCode::AccessDenied, accessError, "Disk Error"},
    {"AFolder", [] { QDir().mkdir(itemFilePath()); }, ErrorCode::AccessDenied, accessError,
     "Disk Error"},
};

class BadItemFiles : public TrovellaTestWithParam<BadFile> {
protected:
    void TearDown() override {
        allowWritingAgain();
        TrovellaTestWithParam<BadFile>::TearDown();
    }
};

TEST_P(BadItemFiles, AreRefusedWithTheirMessageAndLeftAsTheyWere) {
    const BadFile& bad = GetParam();
    bad.make();
    // Read after the damage is done, so the later comparison shows only what opening and checking
    // did.
    const QByteArray before = bytesOf(itemFilePath());
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFilePath());
    EXPECT_EQ(file.open().code(), bad.openError);
    EXPECT_FALSE(file.isOpen());

    script().expectMessage(QString::fromUtf8(bad.warning));
    QString haltText;
    try {
        // checkOpen() is expected to throw. If it returned, haltText would stay empty and the
        // comparison with the halt text would fail.
        EXPECT_TRUE(succeeded(checkOpen(file)));
    } catch (const Halted& halted) {
        haltText = halted.text;
    }
    file.close();
    const bool rightMessage = haltText == QString::fromUtf8(bad.halt) && script().allAnswered();
    const bool unchanged = bytesOf(itemFilePath()) == before;
    EXPECT_EQ(haltText, bad.halt);
    EXPECT_TRUE(unchanged);
    std::printf("bad item file %s: open error %ld, right message %s, file changed %s\n", bad.name,
                bad.openError, rightMessage ? "yes" : "no", unchanged ? "no" : "yes");
}

// The names become part of the test names, where GoogleTest takes no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, BadItemFiles, testing::ValuesIn(badFiles),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Root reads any file, so a file without read permission cannot be made here.
TEST(BadItemFilesPermissions, AFileThatCannotBeReadIsRefused) {
    if (runningAsRoot())
        GTEST_SKIP() << "root reads every file: no unreadable file can be made";
    writeGoodItemFile();
    QFile::setPermissions(itemFilePath(), QFile::WriteOwner);
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFilePath());
    EXPECT_EQ(file.open().code(), ErrorCode::AccessDenied);
    // A plain TEST has no fixture of this file to restore the mode, so it is done here.
    QFile::setPermissions(itemFilePath(), QFile::ReadOwner | QFile::WriteOwner);
}
} // namespace
