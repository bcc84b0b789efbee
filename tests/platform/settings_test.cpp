/*
 * Checks how settings are written to, read from and removed from ini files, mostly by comparing
 * the bytes on disk before and after. Tests write a file themselves, call Settings on it and read
 * it back, both raw and through Settings::get. The last part runs a table of cases for moving a
 * file from the shared configuration folder to the program's own, clearing both places before each
 * case.
 */
#include "filebytes.h"
#include "filesizelimit.h"

#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
// The comment line and the blanks around the equals sign make it easy to see from the bytes
// whether the file was rewritten. The constant also has to outlive the table of moves, which keeps
// a pointer into it.
const QByteArray handWritten =
    "; kept as written\n[CurrentFile]\nZephiraFile = /home/a/Items.trv\n";

// The folder is made first, since opening a file does not create it. The file is closed on return,
// so the bytes are written before the caller goes on.
void writeHandWritten(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(handWritten);
}

// Putting the same value counts as success though nothing is written.
TEST(Settings, AValueTheFileHoldsAlreadyLeavesItAsWritten) {
    const QString path = Settings::path(QStringLiteral("Test.ini"));
    writeHandWritten(path);
    EXPECT_TRUE(Settings::put(QStringLiteral("Test.ini"), QStringLiteral("CurrentFile"),
                              QStringLiteral("ZephiraFile"), QStringLiteral("/home/a/Items.trv")));
    EXPECT_EQ(bytesOf(path), handWritten);
}

TEST(Settings, ANewValueIsWrittenAndReadBack) {
    const QString path = Settings::path(QStringLiteral("Test.ini"));
    writeHandWritten(path);
    // The empty value comes second, over a filled one: it has to read back as empty and not as the
    // default "(none)", which is for a missing key.
    for (const QString& value : {QStringLiteral("/home/a/Other.trv"), QStringLiteral("")}) {
        EXPECT_TRUE(Settings::put(QStringLiteral("Test.ini"), QStringLiteral("CurrentFile"),
                                  QStringLiteral("ZephiraFile"), value));
        EXPECT_EQ(Settings::get(QStringLiteral("Test.ini"), QStringLiteral("CurrentFile"),
                                QStringLiteral("ZephiraFile"), QStringLiteral("(none)")),
                  value);
    }
    // The same for an empty value whose section and key are both new.
    EXPECT_TRUE(Settings::put(QStringLiteral("Test.ini"), QStringLiteral("Other"),
                              QStringLiteral("Key"), QStringLiteral("")));
    EXPECT_EQ(Settings::get(QStringLiteral("Test.ini"), QStringLiteral("Other"),
                            QStringLiteral("Key"), QStringLiteral("(none)")),
              QString());
}

TEST(Settings, ARemovedKeyIsGoneAndTheOthersStay) {
    const QString path = Settings::path(QStringLiteral("Test.ini"));
    writeHandWritten(path);
    // A second section is added first, to show that removing a key leaves the others alone.
    ASSERT_TRUE(Settings::put(QStringLiteral("Test.ini"), QStringLiteral("Other"),
                              QStringLiteral("Key"), QStringLiteral("kept")));
    EXPECT_TRUE(Settings::remove(QStringLiteral("Test.ini"), QStringLiteral("CurrentFile"),
                                 QStringLiteral("ZephiraFile")));
    EXPECT_EQ(Settings::get(QStringLiteral("Test.ini"), QStringLiteral("CurrentFile"),
                            QStringLiteral("ZephiraFile"), QStringLiteral("(none)")),
              QStringLiteral("(none)"));
    EXPECT_FALSE(bytesOf(path).contains("ZephiraFile"));
    EXPECT_EQ(
        Settings::get(QStringLiteral("Test.ini"), QStringLiteral("Other"), QStringLiteral("Key")),
        QStringLiteral("kept"));
    // A key the file does not hold leaves it as it is.
    const QByteArray before = bytesOf(path);
    // Removing a key that is already gone is a success, not an error.
    EXPECT_TRUE(Settings::remove(QStringLiteral("Test.ini"), QStringLiteral("CurrentFile"),
                                 QStringLiteral("ZephiraFile")));
    EXPECT_EQ(bytesOf(path), before);
}

// A file the disk has no room to grow: the toolkit's writer can leave it as it was without a
// word, which is still a failure.
TEST(Settings, AValueTheDiskHasNoRoomForIsAFailure) {
    const QString path = Settings::path(QStringLiteral("Full.ini"));
    QByteArray written = "[RecentFiles]\n";
    for (int n = 1; n <= 8; ++n)
        written += "File" + QByteArray::number(n) + "=/home/a/inventory/Items.trv\n";
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The block closes the file, so its bytes are on disk before the limit is set and put
        // reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(written);
    }
    // Starts as true so that the check below passes only if put itself reports the failure.
    bool put = true;
    {
        // The limit is exactly the file's present size, so one more byte is too many, and the new
        // section needs more. It is held for this block alone, before the checks read the file.
        FileSizeLimit limit(rlim_t(written.size()));
        put = Settings::put(QStringLiteral("Full.ini"), QStringLiteral("field1"),
                            QStringLiteral("f1"), QStringLiteral("Possession"));
    }
    EXPECT_FALSE(put);
    EXPECT_EQ(bytesOf(path), written);
}

// Where earlier versions kept the settings, and the program's own folder now.
QString configFolder() {
    // The folder shared by all programs, without a program's name in it; the tests append the
    // program's own folder themselves.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Move {
    const char* name;
    bool earlier;     // a file where earlier versions kept it
    bool own;         // a file in the program's own folder
    bool folderTaken; // a plain file where the own folder would be made
    // After the move: what the own folder's file holds, whether the earlier one is left, and
    // the remembered file read through the settings.
    const char* ownHolds;
    // True where the own file already exists, which wins and leaves the earlier one untouched, and
    // where the move fails.
    bool earlierLeft;
    // A failure is told by a text that is not empty; success and nothing to move both give an
    // empty one.
    bool failureTold;
    const char* remembered;
};

void PrintTo(const Move& m, std::ostream* os) {
    *os << m.name;
}

class SettingsMove : public testing::TestWithParam<Move> {};

TEST_P(SettingsMove, MovesOnceAndLosesNothing) {
    const Move& m = GetParam();
    const QString name = QStringLiteral("Moved.ini");
    const QString earlier = configFolder() + "/" + name;
    const QString own = configFolder() + "/TrovellaManager/" + name;
    // The cases use the same paths, so whatever the last one left is cleared. The own folder's
    // name may be a folder or a plain file, and each kind needs its own removal.
    QFile::remove(earlier);
    QDir(configFolder() + "/TrovellaManager").removeRecursively();
    QFile::remove(configFolder() + "/TrovellaManager");
    if (m.earlier)
        writeFile(earlier, handWritten);
    if (m.own)
        writeFile(own, "[CurrentFile]\nZephiraFile=/home/a/Own.trv\n");
    // A plain file with the folder's name keeps the folder from being made, which forces the move
    // to fail.
    if (m.folderTaken)
        writeFile(configFolder() + "/TrovellaManager", "not a folder");

    const QString failure = Settings::moveFromEarlierPlace(name);
    EXPECT_EQ(!failure.isEmpty(), m.failureTold) << failure.toStdString();
    if (m.failureTold) {
        // The message has to name the earlier file, which is where the settings still are.
        EXPECT_TRUE(failure.contains(earlier)) << failure.toStdString();
    }
    EXPECT_EQ(bytesOf(own), QByteArray(m.ownHolds));
    EXPECT_EQ(QFile::exists(earlier), m.earlierLeft);
    // After a failed move there is no own file, so the value has to come from the earlier one.
    EXPECT_EQ(Settings::get(name, "CurrentFile", "ZephiraFile"), QString(m.remembered));
    // A second start finds nothing more to move.
    if (!m.failureTold) {
        // Where both files exist, the earlier one is still there at this second call and again
        // must not replace the own file.
        EXPECT_TRUE(Settings::moveFromEarlierPlace(name).isEmpty());
        EXPECT_EQ(bytesOf(own), QByteArray(m.ownHolds));
    }
    // Clears the plain file of the failing case, so that the folder can be made again by whatever
    // runs next; a real folder is not removed by this call.
    QFile::remove(configFolder() + "/TrovellaManager");
}

// "(missing)" is what the byte reader is expected to give for a file that is not there. In the
// first case the own file holds the earlier bytes unchanged, comment included.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsMove,
    testing::Values(Move{"OnlyEarlier", true, false, false, handWritten.constData(), false, false,
                         "/home/a/Items.trv"},
                    Move{"Both", true, true, false, "[CurrentFile]\nZephiraFile=/home/a/Own.trv\n",
                         true, false, "/home/a/Own.trv"},
                    Move{"Neither", false, false, false, "(missing)", false, false, ""},
                    // The move fails: the earlier file stays, and is the one read.
                    Move{"FolderCannotBeMade", true, false, true, "(missing)", true, true,
                         "/home/a/Items.trv"}),
    [](const auto& row) { return std::string(row.param.name); });
} // namespace
