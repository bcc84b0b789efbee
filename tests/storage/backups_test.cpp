/*
 * Checks how copies of an item file are made, named, thinned out by age, summed up and restored,
 * and how an upgrade keeps a copy of an older file. Most tests follow one path: write a small item
 * file, set the clock, back up, and compare the copies by name, titles or bytes. The clock is set
 * because the names of the copies and the choice of which to keep both depend on it. Between two
 * backups a test changes the file with touch() when it wants both copies, since an unchanged
 * file's new copy takes the place of the newest one.
 */
#include "filebytes.h"
#include "fixture.h"
#include "numbereditems.h"
#include "olditemfile.h"
#include "runsql.h"
#include "succeeded.h"
#include "tempfolder.h"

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
        // The callback counts its items from 1 and the vector from 0.
        const Item& item = items[std::size_t(i - 1)];
        r.title = item.title;
        r.value = Amount::fromHundredths(item.value);
        r.deleted = item.deleted;
    });
}

QStringList titlesOf(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(file.open(OpenMode::ReadOnly | OpenMode::DenyNone)));
    QStringList titles;
    Result read = file.set();
    // The read stops at the first result that is not a success, which is how the end of the file
    // shows. Records with a blank title are passed over; the deleted mark is not looked at.
    while (read && (read = file.next()))
        if (!r.title.isBlank())
            titles << r.title.trimmed();
    file.close();
    return titles;
}

void setClock(int day, int hour = 9, int minute = 30) {
    // The day is counted from 2026-12-01, so 20 gives 2026-12-21 and 40 gives 2027-01-10. The 17
    // seconds do not appear in the names of the copies, which go down to the minute.
    const QDateTime at(QDate(2026, 12, 1).addDays(day), QTime(hour, minute, 17));
    StdTime::setNow([at] { return at; });
}

// For a backup that belongs to no load. Tests that follow several saves of one load call the
// overload with a BackupLoad instead.
bool backUp(const QString& name) {
    return backUpItemFile(name, monthsOfBackups(settingsFile));
}

// A write that leaves the items as they are, so that the next copy differs from the last.
void touch(const QString& name) {
    // Changes just the record with a blank title, which titlesOf() skips, so the titles a test
    // compares stay the same.
    runSql(name, "UPDATE item SET changedtime = changedtime + 1 WHERE title = ''");
}

QStringList copyNames(const QString& name) {
    QStringList names;
    // Keeps the order of backupsOf(), which the expected lists below show to be oldest first.
    for (const BackupCopy& c : backupsOf(name))
        names << QFileInfo(c.path).fileName();
    return names;
}

void spoil(const QString& name) {
    QFile f(name);
    f.open(QIODevice::ReadWrite);
    // Overwrites bytes 100 to 4195 and leaves the first 100, so the file still begins as it did
    // and the damage shows only to something that reads further in.
    f.seek(100);
    f.write(QByteArray(4096, '\x5a'));
}

class Backups : public TrovellaTest {};

TEST_F(Backups, AreNamedByTheMinuteBesideTheFileAndNeverReplaceOneAnother) {
    writeItems("Garage.trv", {{"Lamp", 100}});
    setClock(20, 9, 30);
    ASSERT_TRUE(backUp("Garage.trv"));
    touch("Garage.trv");
    ASSERT_TRUE(backUp("Garage.trv"));
    setClock(20, 9, 31);
    touch("Garage.trv");
    ASSERT_TRUE(backUp("Garage.trv"));
    // The second copy in the same minute gets " (2)" instead of replacing the first, and it is
    // listed before the copy of the next minute.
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

// A copy a file unchanged since its newest copy takes stands in its place.
TEST_F(Backups, OfTheSameBytesAreKeptOnceTheNewest) {
    writeItems("Garage.trv", {{"Lamp", 100}});
    setClock(1);
    ASSERT_TRUE(backUp("Garage.trv"));
    setClock(2);
    ASSERT_TRUE(backUp("Garage.trv"));
    // The copy of December 2 is gone and the one of December 3 has taken its place, so an
    // unchanged file adds no further copies.
    EXPECT_EQ(copyNames("Garage.trv"), QStringList{"Garage 2026-12-03 09-30.trv"});
    EXPECT_TRUE(backedUpToday("Garage.trv"));
}

// A newest copy whose bytes differ from the file's past its header stays beside the new one.
TEST_F(Backups, OfOtherBytesThanTheNewestKeepTheNewestAsItIs) {
    writeItems("Garage.trv", {{"Lamp", 100}});
    setClock(1);
    ASSERT_TRUE(backUp("Garage.trv"));
    const QString first = backupsOf("Garage.trv").front().path;
    // The item file itself has not changed since this copy, so the damaged bytes are all that sets
    // the two apart. Replacing the copy here would mean that its bytes had not been compared.
    spoil(first);
    const QByteArray spoiled = bytesOf(first);
    setClock(2);
    ASSERT_TRUE(backUp("Garage.trv"));
    EXPECT_EQ(copyNames("Garage.trv"),
              (QStringList{"Garage 2026-12-02 09-30.trv", "Garage 2026-12-03 09-30.trv"}));
    EXPECT_EQ(bytesOf(first), spoiled);
    EXPECT_EQ(titlesOf(backupsOf("Garage.trv").back().path), QStringList{"Lamp"});
}

// Ten minutes of saves in one load keep the copy taken at the open and the newest; the
// copy of the open goes once a later day's is kept, its hour then kept by its newest.
TEST_F(Backups, OfOneLoadKeepTheFirstUntilALaterDayAndTheNewest) {
    writeItems("Garage.trv", {{"Lamp", 100}});
    // The same object goes into each call below, which is how the backups know which copies belong
    // to this load.
    BackupLoad load;
    for (int minute = 0; minute <= 10; ++minute) {
        setClock(1, 9, minute);
        // Without a change each time, the copies would replace one another as copies of the same
        // bytes, and the rule for a load would not be tested.
        touch("Garage.trv");
        ASSERT_TRUE(backUpItemFile("Garage.trv", load, monthsOfBackups(settingsFile)));
    }
    EXPECT_EQ(copyNames("Garage.trv"),
              (QStringList{"Garage 2026-12-02 09-00.trv", "Garage 2026-12-02 09-10.trv"}));
    setClock(1, 15, 0);
    touch("Garage.trv");
    ASSERT_TRUE(backUpItemFile("Garage.trv", load, monthsOfBackups(settingsFile)));
    EXPECT_EQ(copyNames("Garage.trv"),
              (QStringList{"Garage 2026-12-02 09-00.trv", "Garage 2026-12-02 09-10.trv",
                           "Garage 2026-12-02 15-00.trv"}));
    // The copy of 09-10 is 23 hours and 50 minutes old now, so it still counts by the hour and
    // stays as the newest of its hour. The copy of 09-00 had been held as the first of the load,
    // and a later day ends that.
    setClock(2, 9, 0);
    touch("Garage.trv");
    ASSERT_TRUE(backUpItemFile("Garage.trv", load, monthsOfBackups(settingsFile)));
    EXPECT_EQ(copyNames("Garage.trv"),
              (QStringList{"Garage 2026-12-02 09-10.trv", "Garage 2026-12-02 15-00.trv",
                           "Garage 2026-12-03 09-00.trv"}));
}

struct GenerationsCase {
    const char* name;
    std::vector<const char*> copies; // "yyyy-MM-dd HH:mm", oldest first; "*" marks the load's
    // The same texts as in copies but without the "*", in the same order.
    std::vector<const char*> kept;
    // How many months back copies are kept. 12 is also what monthsOfBackups() gives when nothing
    // is set.
    int months = 12;
};

void PrintTo(const GenerationsCase& c, std::ostream* os) {
    *os << c.name;
}

class BackupGenerations : public TrovellaTestWithParam<GenerationsCase> {};

// Seen at 2027-06-15 12:00.
TEST_P(BackupGenerations, AreKeptByAge) {
    const GenerationsCase& c = GetParam();
    // No files are made here: a copy's path is simply its time as text, so the result can be
    // compared directly with the texts of the case.
    std::vector<BackupCopy> copies;
    BackupLoad load;
    for (QString copy : c.copies) {
        const bool ofLoad = copy.endsWith('*');
        copy.remove('*');
        copies.push_back({copy, QDateTime::fromString(copy, "yyyy-MM-dd HH:mm")});
        if (ofLoad)
            load.taken << copy;
    }
    // Holds one flag for each copy, at the same index as in copies.
    const std::vector<bool> kept =
        keptGenerations(copies, load, QDateTime(QDate(2027, 6, 15), QTime(12, 0)), c.months);
    QStringList keptCopies;
    for (std::size_t i = 0; i < copies.size(); ++i)
        if (kept[i])
            keptCopies << copies[i].path;
    QStringList expected;
    for (const char* k : c.kept)
        expected << k;
    EXPECT_EQ(keptCopies, expected);
}

// The ages count back from 2027-06-15 12:00. In the last hour a load keeps its first and its
// newest copy, so 11:20 goes while 11:25, which is not the load's, stays. Within a day the newest
// of an hour stays: 12:40 on June 14 is 23 hours and 20 minutes old and outlasts 12:10. Within a
// month it is the newest of a day, and beyond that the newest of a month. With 3 months set,
// January 20 is too old and April 20 is not. The newest copy stays even when it is years old.
INSTANTIATE_TEST_SUITE_P(
    Ages, BackupGenerations,
    testing::Values(GenerationsCase{"TheLastHourOneALoad",
                                    {"2027-06-15 11:10*", "2027-06-15 11:20*", "2027-06-15 11:25",
                                     "2027-06-15 11:30*"},
                                    {"2027-06-15 11:10", "2027-06-15 11:25", "2027-06-15 11:30"}},
                    GenerationsCase{"TheLoadsFirstOnItsDay",
                                    {"2027-06-15 08:00*", "2027-06-15 08:30*", "2027-06-15 11:30*"},
                                    {"2027-06-15 08:00", "2027-06-15 08:30", "2027-06-15 11:30"}},
                    GenerationsCase{"TheLoadsFirstUntilALaterDay",
                                    {"2027-06-14 08:00*", "2027-06-14 08:30*", "2027-06-15 09:00"},
                                    {"2027-06-14 08:30", "2027-06-15 09:00"}},
                    GenerationsCase{"TheLastDayOneAnHour",
                                    {"2027-06-14 12:10", "2027-06-14 12:40", "2027-06-15 03:10",
                                     "2027-06-15 03:50", "2027-06-15 05:20"},
                                    {"2027-06-14 12:40", "2027-06-15 03:50", "2027-06-15 05:20"}},
                    GenerationsCase{"TheLastMonthOneADay",
                                    {"2027-05-20 10:00", "2027-05-20 18:00", "2027-06-12 09:00",
                                     "2027-06-12 18:00", "2027-06-13 09:00"},
                                    {"2027-05-20 18:00", "2027-06-12 18:00", "2027-06-13 09:00"}},
                    GenerationsCase{"TheYearOneAMonth",
                                    {"2026-06-10 10:00", "2026-06-20 10:00", "2027-01-05 10:00",
                                     "2027-01-20 10:00", "2027-02-10 10:00", "2027-06-14 10:00"},
                                    {"2026-06-20 10:00", "2027-01-20 10:00", "2027-02-10 10:00",
                                     "2027-06-14 10:00"}},
                    GenerationsCase{"MonthsAsTheSettingsSay",
                                    {"2027-01-20 10:00", "2027-04-20 10:00", "2027-05-01 10:00",
                                     "2027-06-01 10:00"},
                                    {"2027-04-20 10:00", "2027-05-01 10:00", "2027-06-01 10:00"},
                                    3},
                    GenerationsCase{"AlwaysTheNewest",
                                    {"2020-01-01 10:00", "2021-01-01 10:00"},
                                    {"2021-01-01 10:00"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct MonthsCase {
    const char* name;
    // The text stored under "Keep", which may be something other than a number.
    const char* setting;
    int months;
};

void PrintTo(const MonthsCase& c, std::ostream* os) {
    *os << c.name;
}

class BackupMonths : public TrovellaTestWithParam<MonthsCase> {};

TEST_P(BackupMonths, AreTheSettingsFiles) {
    Settings::put(settingsFile, "Backups", "Keep", GetParam().setting);
    EXPECT_EQ(monthsOfBackups(settingsFile), GetParam().months);
}

// An empty setting, a zero and a text that is no number all give the default of 12; a usable
// number such as 3 is taken as it is.
INSTANTIATE_TEST_SUITE_P(Settings, BackupMonths,
                         testing::Values(MonthsCase{"Unset", "", 12}, MonthsCase{"Three", "3", 3},
                                         MonthsCase{"Zero", "0", 12},
                                         MonthsCase{"NotANumber", "many", 12}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(Backups, AreSummedUpFromTheCopyAndADamagedOneIsTold) {
    // The third item is marked deleted, so the summary counts 2 items worth 1000 + 250 = 1250
    // hundredths, without its 9900.
    writeItems("Garage.trv", {{"Lamp", 1000}, {"Chair", 250}, {"Old lamp", 9900, 1}});
    setClock(1);
    ASSERT_TRUE(backUp("Garage.trv"));
    setClock(2);
    // Gives the second backup different bytes, so that both copies stay and copies[1] exists.
    touch("Garage.trv");
    ASSERT_TRUE(backUp("Garage.trv"));
    const std::vector<BackupCopy> copies = backupsOf("Garage.trv");
    const BackupSummary whole = summarizeBackup(copies[0].path);
    EXPECT_TRUE(whole.whole);
    EXPECT_EQ(whole.items, 2);
    EXPECT_EQ(totalValueText(whole.totalValue), Amount::fromHundredths(1250).toCurrencyText());
    // Damages the newer of the two, so the search for the newest whole copy has to pass it over
    // and go back to the older one.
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
    // The target already exists with another item in it, and the restore has to replace its
    // contents, not add to them.
    writeItems("Taken.trv", {{"Other", 1}});
    ASSERT_TRUE(restoreBackup(copy, "Taken.trv")) << errorText().toStdString();
    EXPECT_EQ(titlesOf("Taken.trv"), (QStringList{"Lamp", "Chair"}));
    EXPECT_EQ(bytesOf(copy), copyBytes);
    // A damaged copy is refused, and nothing is made of it.
    spoil(copy);
    EXPECT_FALSE(restoreBackup(copy, "New.trv"));
    EXPECT_EQ(errorCode(), ErrorCode::InvalidDataFile);
    // The refusal must come before anything is created under the new name.
    EXPECT_FALSE(QFile::exists("New.trv"));
}
// The item's documents become the files given, as the Documents window leaves them.
void setDocuments(const QString& name, const QStringList& paths) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(file.open()));
    Documents documents(file.file());
    std::vector<Document> all;
    // An empty string from these calls means success; otherwise the text says what went wrong. The
    // whole list is read before the first removal, so the loop does not walk over something it is
    // changing.
    ASSERT_EQ(documents.all(all), QString());
    for (const Document& d : all)
        ASSERT_EQ(documents.remove(d.id), QString());
    ASSERT_EQ(documents.add(ItemIdentity{80001, 100}, paths), QString());
    file.close();
}

QString hashOf(const QByteArray& bytes) {
    // Lower-case hex of the SHA-256, which is the name the stored document files carry in the
    // checks below.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

ino_t inodeOf(const QString& path) {
    struct stat s {};
    // Two paths with the same inode number on one file system are the same file under two names,
    // so their bytes are stored once. 0 stands for a path that could not be looked up.
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : 0;
}

// Opens an item file for writing, as the main window does: what its upgrade noted of the
// copy kept of it, empty when it needed none.
QString noteOfOpening(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    // Opened in the default mode, unlike in titlesOf(), since this is the open that upgrades an
    // older file.
    EXPECT_EQ(file.open().code(), ErrorCode::None) << errorTextWithReason().toStdString();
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
    // The first open has already upgraded the file, so the second has nothing to note, and the
    // single copy counted below confirms that it made no further backup.
    EXPECT_EQ(noteOfOpening("Old.trv"), QString());
    const std::vector<BackupCopy> copies = backupsOf("Old.trv");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(titlesOf(copies[0].path), (QStringList{"Lamp", "Sofa"}));
    FileDeclaration version1 = itemFileDeclaration();
    // With no upgrade steps the declaration stays at version 1, so this open stands in for an
    // older program. It would fail if the copy had been taken after the upgrade.
    version1.steps.clear();
    KeyedFile older(version1);
    older.setName(copies[0].path);
    ASSERT_EQ(older.open().code(), ErrorCode::None) << errorTextWithReason().toStdString();
    EXPECT_EQ(older.version(), 1);
    // Two titles but three records: the third has a blank title, which titlesOf() passes over.
    EXPECT_EQ(older.records(), 3);
}

// With no backup made, an older file is still upgraded, since the upgrade loses nothing:
// why no copy was made is told with the upgrade, and the open goes on.
TEST_F(Backups, ThatCannotBeMadeAreToldWithTheUpgradeOfAnOlderFile) {
    writeVersion1ItemFile("Old.trv", {"Lamp"});
    // A plain file under the name of the backup folder keeps that folder from being made, so the
    // copy has to fail.
    QFile blocker("Old.backups");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString note = noteOfOpening("Old.trv");
    EXPECT_TRUE(note.startsWith("No copy of it as it was could be made in ")) << note.toStdString();
    EXPECT_TRUE(note.contains("Old.backups"));
    EXPECT_EQ(titlesOf("Old.trv"), QStringList{"Lamp"});
    // The upgrade itself went through to the current version although no copy could be kept.
    EXPECT_EQ(storedVersionOf("Old.trv"), itemFileDeclaration().currentVersion());
}

// Three copies name the photo; it is kept once, its bytes shared with the item file's own.
TEST_F(Backups, HoldEveryDocumentOnceAcrossGenerationsAndRestoreThem) {
    writeItems("Garage.trv", {{"Lamp", 100}});
    for (const char* f : {"lamp.jpg", "receipt.pdf"}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The contents follow from the file name, so the expected hashes below can be worked out
        // without reading the files back.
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
    QStringList both{lamp, receipt};
    // entryList() returns names sorted, while which of the two hashes comes first is not evident
    // from the file names.
    both.sort();
    EXPECT_EQ(QDir("Garage.backups/Garage.files").entryList(QDir::Files | QDir::Hidden), both);
    // Equal inodes show that the backup's document is a link to the item file's own, not a second
    // set of bytes.
    EXPECT_EQ(inodeOf("Garage.backups/Garage.files/" + lamp),
              inodeOf(storedFileOf("Garage.trv", lamp)));

    // The first copy comes back with the one document it names.
    ASSERT_TRUE(restoreBackup(backupsOf("Garage.trv").front().path, "Old.trv"))
        << errorText().toStdString();
    EXPECT_EQ(QDir("Old.files").entryList(QDir::Files | QDir::Hidden), QStringList{lamp});

    // Once no kept copy names the receipt, it goes.
    setDocuments("Garage.trv", {"lamp.jpg"});
    // With one month kept, the clock at 2027-01-10 leaves the copies of early December too old.
    // The copy made now names just the lamp, so nothing refers to the receipt any longer.
    Settings::put(settingsFile, "Backups", "Keep", "1");
    setClock(40);
    ASSERT_TRUE(backUp("Garage.trv"));
    EXPECT_EQ(QDir("Garage.backups/Garage.files").entryList(QDir::Files | QDir::Hidden),
              QStringList{lamp});
}
} // namespace
