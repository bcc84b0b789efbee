/*
 * Drives checkOpen through the states an item file can be in, such as already open, missing,
 * locked or without keys, and then calls the warning functions directly. A test first tells the
 * script which message box to expect, then makes the call, then reads back the recorded messages.
 * The end of the program arrives as a Halted exception, so the test survives it and can still look
 * at what the user was told.
 */
#include "fixture.h"
#include "otherprocess.h"
#include "succeeded.h"

#include "platform/modal.h"
#include "storage/checks.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {
class CheckOpen : public TrovellaTest {
protected:
    void TearDown() override {
        // Closed before the base fixture's TearDown, so the file is no longer held when that runs.
        report.close();
        TrovellaTest::TearDown();
    }
    QString path(const char* name) { return QDir::current().absoluteFilePath(name); }
    // Declared before the file that is bound to it: members are built in this order and destroyed
    // in reverse, so the buffer outlives the file. Records that the file reads show up here.
    ItemRecord buffer;
    ItemFile report{buffer};
};

TEST_F(CheckOpen, AFileAlreadyOpenCountsAsSuccessWithoutAMessage) {
    report.setName(path("Items.trv"));
    EXPECT_TRUE(succeeded(createItemFile(report)));
    EXPECT_TRUE(succeeded(report.open()));
    EXPECT_TRUE(succeeded(checkOpen(report)));
    EXPECT_TRUE(report.isOpen());
    EXPECT_TRUE(script().messages().empty());
}

TEST_F(CheckOpen, AMissingFileIsCreatedWithItsHeaderRecordAndOpened) {
    report.setName(path("New.trv"));
    EXPECT_TRUE(succeeded(checkOpen(report)));
    ASSERT_TRUE(report.isOpen());
    // Nothing was added by the test, so the one record is the header: a blank title with a
    // creation date.
    EXPECT_EQ(report.records(), 1);
    // Goes back to the start, so that next() reads the first record into the buffer.
    EXPECT_TRUE(succeeded(report.set()));
    EXPECT_TRUE(succeeded(report.next()));
    EXPECT_TRUE(buffer.title.isBlank());
    EXPECT_NE(buffer.createdDate, 0);
    EXPECT_EQ(buffer.changedDate, buffer.createdDate);
}

TEST_F(CheckOpen, AFileLockedByAnotherProcessEndsInDiskError) {
    report.setName(path("Items.trv"));
    EXPECT_TRUE(succeeded(createItemFile(report)));
    OtherProcess other(report.name());
    // Asserted, because without the other process really holding the file the rest would test an
    // ordinary open.
    ASSERT_EQ(other.openResult(), 0);
    script().expectMessage("File Access Error");
    EXPECT_THROW(checkOpen(report), Halted);
    // Two boxes appear in turn: the first gives the file and the error with its code, the last one
    // announces the end.
    EXPECT_EQ(script().messages()[0].text,
              "File (" + report.name() +
                  ") could not be opened.  Error: File Is Already Locked (32).");
    EXPECT_EQ(script().lastMessage().text, "Disk Error");
}

TEST_F(CheckOpen, ALockLeftByAProcessThatEndedIsRecovered) {
    report.setName(path("Items.trv"));
    EXPECT_TRUE(succeeded(createItemFile(report)));
    {
        OtherProcess other(report.name());
        ASSERT_EQ(other.openResult(), 0);
        // Killed instead of closed, so the process gets no chance to give up its lock in an
        // orderly way. The inner scope also ends the helper object before checkOpen runs.
        other.kill();
    }
    EXPECT_TRUE(succeeded(checkOpen(report)));
    EXPECT_TRUE(report.isOpen());
}

TEST_F(CheckOpen, ADatabaseThatIsNoItemFileEndsInWarningOne) {
    // A valid SQLite database with a foreign table: it can be read as a database, so it is the
    // record declaration that fails, with code 47.
    sqlite3* db = nullptr;
    sqlite3_open("Other.trv", &db);
    sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    report.setName(path("Other.trv"));
    script().expectMessage("Invalid File");
    EXPECT_THROW(checkOpen(report), Halted);
    EXPECT_EQ(script().messages()[0].text, "Error: (Invalid Record Declaration (47)) accessing " +
                                               report.name() +
                                               ".  Press OK to end this application.");
    EXPECT_EQ(script().lastMessage().text, "Invalid File!");
    // The foreign file must still be there: only a missing file is a reason to create one.
    EXPECT_TRUE(QFile::exists("Other.trv"));
}

// Leaves a closed file whose keys need a rebuild: the record goes in through append() and nothing
// builds the keys before the close. The tests then differ only in how the question is answered.
class MissingKeys : public CheckOpen {
protected:
    void SetUp() override {
        report.setName(path("Keys.trv"));
        EXPECT_TRUE(succeeded(createItemFile(report)));
        EXPECT_TRUE(succeeded(report.open()));
        buffer.title = "Clock";
        EXPECT_TRUE(succeeded(report.append()));
        report.close();
    }
};

TEST_F(MissingKeys, YesRebuildsTheKeysAndOpens) {
    // The second argument is the button the script presses when the box appears.
    script().expectMessage("Invalid Key", Modal::Yes);
    EXPECT_TRUE(succeeded(checkOpen(report)));
    EXPECT_TRUE(report.isOpen());
    EXPECT_EQ(script().messages()[0].text,
              report.name() + " key file is invalid.  Do you want to rebuild the key?");
    // The header record and the appended one both survive the rebuild.
    EXPECT_EQ(report.records(), 2);
}

TEST_F(MissingKeys, NoEndsTheProgram) {
    script().expectMessage("Invalid Key", Modal::No);
    EXPECT_THROW(checkOpen(report), Halted);
    EXPECT_EQ(script().lastMessage().text, "Invalid Key!");
}

// A missing file is created, but a missing folder on the way to it is not, so this ends the same
// way as a locked file.
TEST_F(CheckOpen, AMissingFolderEndsInDiskError) {
    report.setName(path("no/such/folder/x.trv"));
    script().expectMessage("File Access Error");
    EXPECT_THROW(checkOpen(report), Halted);
    EXPECT_EQ(script().lastMessage().text, "Disk Error");
}

// One case: the warning's number, the error code handed in with it, the title and text of the
// first box, and the text of the closing Halt box.
struct Warning {
    long id;
    long code;
    const char* title;
    QString text;
    const char* halt;
};

// GoogleTest finds this by argument lookup and uses it to label a failing case; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const Warning& w, std::ostream* os) {
    *os << "warning " << w.id;
}

class FatalWarnings : public TrovellaTestWithParam<Warning> {};

TEST_P(FatalWarnings, ShowTheirTextAndEndTheProgram) {
    const Warning& w = GetParam();
    script().expectMessage(w.title);
    // The name is passed with trailing blanks while the expected texts have none, so the padding
    // must be trimmed before the full stop.
    EXPECT_THROW(
        standardWarning(StandardWarning(w.id), Result::failure(w.code), "/home/ann/Items.trv   "),
        Halted);
    ASSERT_EQ(script().messages().size(), 2u);
    EXPECT_EQ(script().messages()[0].text, w.text);
    EXPECT_EQ(script().messages()[1].title, "Halt");
    EXPECT_EQ(script().messages()[1].text, w.halt);
}

// The number picks the wording and the code fills the brackets: warning 3 with code 5 gives
// "(Access Denied (5)) repairing key for" and then the name. Warnings 4 and 5 share both titles
// and differ only in the text.
INSTANTIATE_TEST_SUITE_P(
    Warnings, FatalWarnings,
    testing::Values(
        Warning{1, 47, "Invalid File",
                "Error: (Invalid Record Declaration (47)) accessing /home/ann/Items.trv.  Press "
                "OK to end this application.",
                "Invalid File!"},
        Warning{3, 5, "Key Rebuild Error",
                "Error: (Access Denied (5)) repairing key for /home/ann/Items.trv.  Press OK to "
                "end this application.",
                "Error Rebuilding Key!"},
        Warning{4, 2, "File Creation Error",
                "Error: (File Not Found (2)) creating /home/ann/Items.trv.  Press OK to end "
                "this application.",
                "File Creation Error!"},
        Warning{5, 2, "File Creation Error",
                "Error: (File Not Found (2)) opening created file:/home/ann/Items.trv.  Press "
                "OK to end this application.",
                "File Creation Error!"}));

// A success returns 0 and shows nothing, with or without a caption. A failure without a caption
// has an empty title and a text starting with "Error: "; with a caption, that becomes the title
// and the text is indented instead.
TEST(CheckError, ReportsOnlyFailuresAndKeepsTheCode) {
    EXPECT_EQ(tellError(Result()), 0);
    script().expectMessage("");
    EXPECT_EQ(tellError(Result::failure(ErrorCode::FileNotFound)), ErrorCode::FileNotFound);
    EXPECT_EQ(script().lastMessage().text, "Error: File Not Found");
    script().expectMessage("Can't Get Element");
    tellError(Result::failure(ErrorCode::EntryNotFound), "Can't Get Element");
    EXPECT_EQ(script().lastMessage().text, "          Entry Not Found");
    tellError(Result(), "Can't Get Element");
    // Still two after four calls: neither success added a box.
    EXPECT_EQ(script().messages().size(), 2u);
}

// A file system error is told in the words of the layer that failed: its bare text would
// not say what to do.
TEST(CheckError, ShowsWhyAFileStepFailed) {
    script().expectMessage("");
    EXPECT_EQ(tellError(Result::diskFull()), ErrorCode::FileSystemError);
    EXPECT_EQ(script().lastMessage().text,
              "Error: File System Error (The disk is full: there is no room for the file to grow)");
    script().expectMessage("Can't Add Item");
    tellError(Result::fileSystemError("disk I/O error   ", "10"), "Can't Add Item");
    EXPECT_EQ(script().lastMessage().text, "          File System Error (disk I/O error)");
    script().expectMessage("");
    // With no reason to tell, the brackets are left out as well.
    EXPECT_EQ(tellError(Result::fileSystemError("", "")), ErrorCode::FileSystemError);
    EXPECT_EQ(script().lastMessage().text, "Error: File System Error");
}

// Unlike the fatal warnings, these return to the caller after the box. For a file system error the
// brackets hold the failed layer's own words, trimmed, and its own code: "disk I/O error   " and
// "10" become "disk I/O error (10)".
TEST(StandardWarning, ViewAndRecordWarningsShowTheirTexts) {
    script().expectMessage("View Open Error");
    standardWarning(StandardWarning::ViewOpenError, Result::failure(ErrorCode::InvalidKeyFile));
    EXPECT_EQ(script().lastMessage().text,
              "Error: (Invalid Key File (38)) attempting to open the current VIEW. Filter and "
              "Range Limits ignored.");
    script().expectMessage("Record Retrieval Error");
    standardWarning(StandardWarning::RecordRetrievalError,
                    Result::fileSystemError("disk I/O error   ", "10"), "Zephira");
    EXPECT_EQ(script().lastMessage().text,
              "Error: (disk I/O error (10)) attempting to access a record from the Zephira file. "
              " Returning to previous window.");
}
} // namespace
