/*
 * Tests the backup copies of an item file: how they are named, how many are kept, how one is
 * summed up and restored, what an upgrade keeps, and how documents are shared between copies.
 * Helpers write small item files, read the titles back, damage a file and set the clock.
 * backupsOf() lists the copies oldest first, and the tests lean on that order when they take
 * front() or index 0 as the first one made. The clock is set by hand where names or dates matter,
 * because both come from it.
 */
#include "filebytes.h"
#include "fixture.h"
#include "numbereditems.h"
#include "olditemfile.h"

#include "platform/settings.h"
#include "platform/stdtime.h"
#include "storage/backups.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"
#include "storage/itemfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {
struct Item {
    const char* title;
    int value; // hundredths
    std::uint8_t deleted = 0;
};

void writeItems(const QString& name, const std::vector<Item>& items) {
    writeNumberedItems(name, int(items.size()), [&items](ItemRecord& r, int i) {
        const Item& item = items[std::size_t(i - 1)];
        r.TITLE = item.title;
        r.VALUE = Amount::fromHundredths(item.value);
        r.DELETED = item.deleted;
    });
}

// Reads through a record and file of its own, so no other open file's buffer is disturbed. Deleted
// items are listed too; only records with a blank title are skipped, such as the header record.
QStringList titlesOf(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    QStringList titles;
    file.set();
    // Ends at the first error of any kind, the end of the file included.
    for (file.next(); errorCode() == ErrorCode::None; file.next())
        if (!r.TITLE.isBlank())
            titles << r.TITLE.trimmed();
    file.close();
    return titles;
}

// Days count from 1 December 2026, so day 20 is the 21st. The time is captured by value, because
// the clock function outlives this call. The 17 seconds do not show in a copy's name, which stops
// at the minute.
void setClock(int day, int hour = 9, int minute = 30) {
    const QDateTime at(QDate(2026, 12, 1).addDays(day), QTime(hour, minute, 17));
    StdTime::setNow([at] { return at; });
}

bool backUp(const QString& name) {
    return backUpItemFile(name);
}

QStringList copyNames(const QString& name) {
    QStringList names;
    for (const BackupCopy& c : backupsOf(name))
        names << QFileInfo(c.path).fileName();
    return names;
}

// Overwrites 4096 bytes from offset 100 and leaves the first 100 as they were. ReadWrite keeps the
// rest of the file, where WriteOnly would empty it first.
void spoil(const QString& name) {
    QFile f(name);
    f.open(QIODevice::ReadWrite);
    f.seek(100);
    f.write(QByteArray(4096, '\x5a'));
}

class Backups : public TrovellaTest {};

TEST_F(Backups, AreNamedByTheMinuteBesideTheFileAndNeverReplaceOneAnother) {
    writeItems("Garage.trv", {{"Lamp", 100}});
    setClock(20, 9, 30);
    ASSERT_TRUE(backUp("Garage.trv"));
    // A second backup within the minute must get a name of its own, here with (2) after the time.
    ASSERT_TRUE(backUp("Garage.trv"));
    setClock(20, 9, 31);
    ASSERT_TRUE(backUp("Garage.trv"));
    EXPECT_EQ(copyNames("Garage.trv"),
              (QStringList{"Garage 2026-12-21 09-30.trv", "Garage 2026-12-21 09-30 (2).trv",
                           "Garage 2026-12-21 09-31.trv"}));
    EXPECT_EQ(QFileInfo(backupsOf("Garage.trv").front().path).absolutePath(),
              QDir::current().absoluteFilePath("Garage.backups"));
    // Nothing but the copies: no temporary file is left beside them.
    EXPECT_EQ(QDir("Garage.backups").entryList(QDir::Files | QDir::Hidden).size(), 3);
    for (const BackupCopy& c : backupsOf("Garage.trv"))
        EXPECT_EQ(titlesOf(c.path), QStringList{"Lamp"});
}

struct KeepCase {
    const char* name;
    const char* setting;
    int backups;
    int kept;
};

void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.name;
}

class BackupsKept : public TrovellaTestWithParam<KeepCase> {};

// The newest copies stay, as many as the settings file says.
TEST_P(BackupsKept, AreTheNewestOnes) {
    const KeepCase& c = GetParam();
    Settings::put(settingsFile, "Backups", "Keep", c.setting);
    writeItems("Garage.trv", {{"Lamp", 100}});
    for (int day = 0; day < c.backups; ++day) {
        setClock(day);
        ASSERT_TRUE(backUp("Garage.trv"));
    }
    const std::vector<BackupCopy> copies = backupsOf("Garage.trv");
    ASSERT_EQ(int(copies.size()), c.kept);
    // One backup a day makes the date tell which copies stayed. With 5 made and 3 kept, days 2 to
    // 4 remain: the first is of 3 December and the last of 5 December.
    EXPECT_EQ(copies.front().taken.date(), QDate(2026, 12, 1).addDays(c.backups - c.kept));
    EXPECT_EQ(copies.back().taken.date(), QDate(2026, 12, 1).addDays(c.backups - 1));
}

// Unset, Zero and NotANumber all end at 10 copies, the number used when the setting gives no
// usable one; Twelve shows that a setting may go above it.
INSTANTIATE_TEST_SUITE_P(Settings, BackupsKept,
                         testing::Values(KeepCase{"Unset", "", 12, 10},
                                         KeepCase{"Three", "3", 5, 3},
                                         KeepCase{"Twelve", "12", 12, 12},
                                         KeepCase{"Zero", "0", 12, 10},
                                         KeepCase{"NotANumber", "many", 11, 10}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(Backups, AreSummedUpFromTheCopyAndADamagedOneIsTold) {
    writeItems("Garage.trv", {{"Lamp", 1000}, {"Chair", 250}, {"Old lamp", 9900, 1}});
    setClock(1);
    ASSERT_TRUE(backUp("Garage.trv"));
    setClock(2);
    ASSERT_TRUE(backUp("Garage.trv"));
    const std::vector<BackupCopy> copies = backupsOf("Garage.trv");
    const BackupSummary whole = summarizeBackup(copies[0].path);
    EXPECT_TRUE(whole.whole);
    // Lamp and Chair count, 1000 + 250 = 1250 hundredths; the deleted Old lamp adds neither to the
    // items nor to the value.
    EXPECT_EQ(whole.items, 2);
    EXPECT_EQ(totalValueText(whole.totalValue), Amount::fromHundredths(1250).toCurrencyText());
    spoil(copies[1].path);
    EXPECT_FALSE(summarizeBackup(copies[1].path).whole);
    // The newest whole copy is the older one now.
    EXPECT_EQ(newestWholeBackup("Garage.trv").path, copies[0].path);
}

TEST_F(Backups, ARestoreMakesAWholeNewFileAndOnlyReadsTheCopy) {
    writeItems("Garage.trv", {{"Lamp", 1000}, {"Chair", 250}});
    ASSERT_TRUE(backUp("Garage.trv"));
    const QString copy = backupsOf("Garage.trv").front().path;
    const QByteArray copyBytes = bytesOf(copy);
    // The target already holds another item, so the restore has to replace the whole content.
    writeItems("Taken.trv", {{"Other", 1}});
    ASSERT_TRUE(restoreBackup(copy, "Taken.trv")) << errorText().toStdString();
    EXPECT_EQ(titlesOf("Taken.trv"), (QStringList{"Lamp", "Chair"}));
    EXPECT_EQ(bytesOf(copy), copyBytes);
    // A damaged copy is refused, and nothing is made of it.
    spoil(copy);
    EXPECT_FALSE(restoreBackup(copy, "New.trv"));
    EXPECT_EQ(errorCode(), ErrorCode::InvalidDataFile);
    EXPECT_FALSE(QFile::exists("New.trv"));
}
// The item's documents become the files given, as the Documents window leaves them.
void setDocuments(const QString& name, const QStringList& paths) {
    // GoogleTest's ASSERT macros return from the function they stand in, so this helper has to
    // return void. The calls on Documents give back an empty text when they succeed.
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    file.open();
    Documents documents(file.file());
    std::vector<Document> all;
    ASSERT_EQ(documents.all(all), QString());
    for (const Document& d : all)
        ASSERT_EQ(documents.remove(d.id), QString());
    ASSERT_EQ(documents.add(ItemIdentity{80001, 100}, paths), QString());
    file.close();
}

// The name a document is stored under: the SHA-256 of its bytes as 64 lower-case hex digits.
QString hashOf(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Two paths with the same inode number on one file system are one file on disk, which shows that
// bytes are shared; 0 means that stat() failed.
ino_t inodeOf(const QString& path) {
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : 0;
}

// Opens an item file for writing, as the main window does: what its upgrade noted of the
// copy kept of it, empty when it needed none.
QString noteOfOpening(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    file.open();
    EXPECT_EQ(errorCode(), ErrorCode::None) << errorTextWithReason().toStdString();
    const QString note = file.file().upgradeNote();
    file.close();
    return note;
}

// The upgrade of an older file keeps a copy of it as it was, which older versions of the
// program open; only an upgrade takes one.
TEST_F(Backups, KeepAVersion1FileAsItWasBeforeItsUpgrade) {
    setClock(3);
    writeVersion1ItemFile("Old.trv", {"Lamp", "Sofa"});
    EXPECT_TRUE(noteOfOpening("Old.trv").startsWith("A copy of it as it was is kept in "));
    // The first opening has upgraded the file, so this one has nothing to do and notes nothing.
    EXPECT_EQ(noteOfOpening("Old.trv"), QString());
    const std::vector<BackupCopy> copies = backupsOf("Old.trv");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(titlesOf(copies[0].path), (QStringList{"Lamp", "Sofa"}));
    FileDeclaration version1 = itemFileDeclaration();
    // Without its upgrade steps the declaration describes version 1, so opening the copy with it
    // proves that the copy was not upgraded.
    version1.steps.clear();
    KeyedFile older(version1);
    older.setName(copies[0].path);
    older.open();
    ASSERT_EQ(errorCode(), ErrorCode::None) << errorTextWithReason().toStdString();
    EXPECT_EQ(older.version(), 1);
    // The two items and one record without a title, which titlesOf() skips.
    EXPECT_EQ(older.records(), 3);
}

// With no backup made, an older file is still upgraded, since the upgrade loses nothing:
// why no copy was made is told with the upgrade, and the open goes on.
TEST_F(Backups, ThatCannotBeMadeAreToldWithTheUpgradeOfAnOlderFile) {
    writeVersion1ItemFile("Old.trv", {"Lamp"});
    // A plain file under the folder's name keeps the folder from being created.
    QFile blocker("Old.backups");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString note = noteOfOpening("Old.trv");
    EXPECT_TRUE(note.startsWith("No copy of it as it was could be made in ")) << note.toStdString();
    EXPECT_TRUE(note.contains("Old.backups"));
    EXPECT_EQ(titlesOf("Old.trv"), QStringList{"Lamp"});
    EXPECT_EQ(storedVersionOf("Old.trv"), itemFileDeclaration().currentVersion());
}

// Three copies name the photo; it is kept once, its bytes shared with the item file's own.
TEST_F(Backups, HoldEveryDocumentOnceAcrossGenerationsAndRestoreThem) {
    writeItems("Garage.trv", {{"Lamp", 100}});
    for (const char* f : {"lamp.jpg", "receipt.pdf"}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("bytes of ") + f);
    }
    const QString lamp = hashOf("bytes of lamp.jpg");
    const QString receipt = hashOf("bytes of receipt.pdf");
    setDocuments("Garage.trv", {"lamp.jpg"});
    setClock(1);
    ASSERT_TRUE(backUp("Garage.trv")) << errorText().toStdString();
    setDocuments("Garage.trv", {"lamp.jpg", "receipt.pdf"});
    setClock(2);
    ASSERT_TRUE(backUp("Garage.trv"));
    setClock(3);
    ASSERT_TRUE(backUp("Garage.trv"));
    // The folder listing comes sorted by name, and hashes fall in no order known beforehand.
    QStringList both{lamp, receipt};
    both.sort();
    EXPECT_EQ(QDir("Garage.backups/Garage.files").entryList(QDir::Files | QDir::Hidden), both);
    EXPECT_EQ(inodeOf("Garage.backups/Garage.files/" + lamp),
              inodeOf(storedFileOf("Garage.trv", lamp)));

    // The first copy comes back with the one document it names.
    ASSERT_TRUE(restoreBackup(backupsOf("Garage.trv").front().path, "Old.trv"))
        << errorText().toStdString();
    EXPECT_EQ(QDir("Old.files").entryList(QDir::Files | QDir::Hidden), QStringList{lamp});

    // Once no kept copy names the receipt, it goes.
    setDocuments("Garage.trv", {"lamp.jpg"});
    // With one copy to keep, the next backup pushes out the three before it, two of which named
    // the receipt.
    Settings::put(settingsFile, "Backups", "Keep", "1");
    setClock(4);
    ASSERT_TRUE(backUp("Garage.trv"));
    EXPECT_EQ(QDir("Garage.backups/Garage.files").entryList(QDir::Files | QDir::Hidden),
              QStringList{lamp});
}
} // namespace
