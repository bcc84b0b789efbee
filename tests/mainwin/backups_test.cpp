/*
 * Checks the backups of an item file from the taking of a copy to its restore under a new name. A
 * settable clock gives each copy a known time, and a small write between copies makes them differ.
 * The fixture sets the clock, starts the window on the remembered file and waits for the
 * background check to end before a test looks at the copies. Restores run through scripted dialogs
 * queued beforehand, and the file's records or bytes then show what was restored and what was left
 * alone.
 */
#include "damagedfile.h"
#include "filebytes.h"
#include "mainwindowfixture.h"
#include "runsql.h"
#include "succeeded.h"

#include "mainwin/controls.h"
#include "platform/stdtime.h"
#include "storage/backups.h"
#include "storage/documents.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// Names are made absolute because the window's messages and inventory().path give the full path,
// which the tests compare as text.
QString path(const QString& name) {
    return QDir::current().absoluteFilePath(name);
}

// Day 0 is 1 December 2026, so setClock(3) makes the time 2026-12-04 09:30. The clock stands still
// until it is set again.
void setClock(int day) {
    const QDateTime at(QDate(2026, 12, 1).addDays(day), QTime(9, 30));
    StdTime::setNow([at] { return at; });
}

QStringList titlesOf(const QString& name) {
    QStringList titles;
    for (const ItemRecord& r : recordsOf(name))
        if (!r.title.isBlank())
            titles << r.title.trimmed() + (r.deleted ? " (deleted)" : "");
    return titles;
}

// A failed ASSERT leaves this helper only, not the calling test, which runs on without the copy.
void backUp(const QString& name) {
    ASSERT_TRUE(backUpItemFile(name, 12)) << errorText().toStdString();
}

// A write that leaves the items as they are, so that the next copy differs from the last.
void touch(const QString& name) {
    runSql(name, "UPDATE item SET changedtime = changedtime + 1 WHERE title = ''");
}

// The times come in the order of backupsOf, oldest first.
QStringList copyTimes(const QString& name) {
    QStringList times;
    for (const BackupCopy& c : backupsOf(path(name)))
        times << takenText(c);
    return times;
}

class Backups : public MainWindowTest {
protected:
    // The clock is set before the start because a copy taken on opening bears its time. Answers to
    // dialogs that come up while the file opens must be queued in expectOnOpen, as start() does
    // not return until later.
    void load(int day, const std::function<void()>& expectOnOpen = {}) {
        setClock(day);
        start(expectOnOpen);
        // The check behind the lists and the removal after it, behind the window too.
        awaitPageCheck();
    }
    // The old window is destroyed first, so that load() opens the file afresh instead of finding
    // it in use.
    void reopen(int day) {
        window.reset();
        load(day);
    }
};

TEST_F(Backups, APurgeIsPrecededByABackupHoldingWhatItClearedAndEveryDocument) {
    // The 1 marks the old lamp as deleted, which gives the opening something to purge.
    writeItemFile("Items.trv", {{"Lamp", "", "Hall"}, {"Old lamp", "", "Hall", 1}});
    QFile photo("lamp.jpg");
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("JPEG lamp");
    photo.close();
    {
        // The file works on the record r, so r must outlive it. Both end with this block, before
        // the window opens the same file.
        ItemRecord r;
        ItemFile file(r);
        file.setName("Items.trv");
        EXPECT_TRUE(succeeded(file.open()));
        ASSERT_EQ(Documents(file.file()).add(ItemIdentity{80001, 100}, {"lamp.jpg"}), QString());
        file.close();
    }
    rememberItemFile("Items.trv");
    load(0);
    EXPECT_EQ(rows(), QStringList{"Lamp (Hall)"});
    EXPECT_EQ(titlesOf("Items.trv"), QStringList{"Lamp"});
    const std::vector<BackupCopy> copies = backupsOf(path("Items.trv"));
    ASSERT_EQ(copies.size(), 1u);
    // The copy still has the deleted lamp that the file itself has lost, which proves that it was
    // taken before the purge.
    EXPECT_EQ(titlesOf(copies[0].path), (QStringList{"Lamp", "Old lamp (deleted)"}));
    // The photo the copy names is kept beside it, whatever becomes of the file's own.
    window.reset();
    // With the photo and the file's own document folder both gone, the bytes read below can come
    // only from what was kept with the backup.
    QFile::remove("lamp.jpg");
    ASSERT_TRUE(QDir("Items.files").removeRecursively());
    ASSERT_TRUE(restoreBackup(copies[0].path, "Restored.trv")) << errorText().toStdString();
    ItemRecord r;
    ItemFile restored(r);
    restored.setName("Restored.trv");
    EXPECT_TRUE(succeeded(restored.open()));
    std::vector<Document> documents;
    ASSERT_EQ(Documents(restored.file()).all(documents), QString());
    ASSERT_EQ(documents.size(), 1u);
    QByteArray bytes;
    EXPECT_EQ(Documents(restored.file()).read(documents[0], bytes), QString());
    EXPECT_EQ(bytes, "JPEG lamp");
    restored.close();
}

// Each day's first load of a changed file backs it up, after its lists are shown; later
// loads that day have nothing to add, and every day's copy is kept.
TEST_F(Backups, TwelveDaysOfLoadsKeepACopyADay) {
    writeItemFile("Items.trv", {{"Lamp", "", "Hall"}});
    rememberItemFile("Items.trv");
    for (int day = 0; day < 12; ++day) {
        window.reset();
        // The window is closed before this write, so the change is made from outside and the next
        // load finds a changed file.
        touch("Items.trv");
        load(day);
        EXPECT_EQ(rows(), QStringList{"Lamp (Hall)"});
        reopen(day);
    }
    const std::vector<BackupCopy> copies = backupsOf(path("Items.trv"));
    // Twelve days with two loads each make 24 loads but 12 copies, because the second load of a
    // day finds nothing changed.
    ASSERT_EQ(copies.size(), 12u);
    EXPECT_EQ(copies.front().taken.date(), QDate(2026, 12, 1));
    EXPECT_EQ(copies.back().taken.date(), QDate(2026, 12, 12));
}

// Saves reloaded by a tick of the sort box, a minute apart, keep the copy the open took
// and the newest, not ten of the same minutes.
// The old versions the saves leave stay until the file is opened again, so the loads again in
// between take no copies: the copy of the opening stays the only one.
TEST_F(Backups, ReloadsAfterSavesKeepTheOldVersionsAndTheCopyOfTheOpen) {
    writeItemFile("Items.trv", {{"Lamp", "", "Hall"}});
    rememberItemFile("Items.trv");
    load(0);
    ASSERT_EQ(copyTimes("Items.trv"), QStringList{"2026-12-01 09:30"});
    // records() counts old versions as well as live items, so it shows whether a reload has purged
    // anything.
    const std::int64_t opened = window->inventory().items.records();
    auto* sort = qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS));
    for (int minute = 31; minute <= 41; ++minute) {
        StdTime::setNow([minute] { return QDateTime(QDate(2026, 12, 1), QTime(9, minute)); });
        // The text differs in each round, "Kind 31" to "Kind 41", so that each save has a real
        // change to write.
        typeInto(Feq::MOV_CATEGORY, QString("Kind %1").arg(minute));
        press(Feq::SAVE);
        sort->click();
        settle();
    }
    EXPECT_EQ(copyTimes("Items.trv"), QStringList{"2026-12-01 09:30"});
    // Eleven saves, at minutes 31 to 41, each leave one old version behind. A purge on any of the
    // reloads would make the count smaller.
    EXPECT_EQ(window->inventory().items.records(), opened + 11);
}

// One way to spoil a file. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct Damage {
    const char* name;
    void (*spoil)(const QString&);
};

// GoogleTest finds this function by the type of its argument and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Opening with WriteOnly truncates the file, so the 8192 zero bytes are all that is left in it,
// whatever its size was.
void overwrite(const QString& name) {
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(8192, '\0'));
}

class DamagedFile : public Backups, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsOfferedItsNewestWholeBackupAsACopy) {
    writeItemFile("Items.trv", {{"Lamp", "", "Hall"}, {"Chair", "", "Hall"}});
    // Days 1 and 2 give copies of 2 and 3 December. The later one is overwritten below, so the
    // offer must name 2026-12-02 09:30.
    setClock(1);
    backUp("Items.trv");
    setClock(2);
    touch("Items.trv");
    backUp("Items.trv");
    // The newest copy is damaged too: the one before it is offered.
    overwrite(backupsOf("Items.trv").back().path);
    GetParam().spoil("Items.trv");
    // Taken after the damage, so that the last check can show that the restore left the damaged
    // file byte for byte as it was.
    const QByteArray damaged = bytesOf("Items.trv");
    rememberItemFile("Items.trv");
    load(3, [] {
        script().expectMessage("Can't Open Trovella File", Modal::Yes);
        script().expectFile("Restore Backup As ...", path("Restored.trv"));
        script().expectMessage("Backup Restored");
    });
    // The offer is the first message; lastMessage() would give "Backup Restored" instead.
    const ScriptedSeam::Shown offer = script().messages().front();
    EXPECT_TRUE(offer.text.startsWith(path("Items.trv") + " is damaged"))
        << offer.text.toStdString();
    EXPECT_TRUE(offer.text.contains("taken 2026-12-02 09:30")) << offer.text.toStdString();
    EXPECT_EQ(rows(), (QStringList{"Chair (Hall)", "Lamp (Hall)"}));
    EXPECT_EQ(window->inventory().path, path("Restored.trv"));
    EXPECT_EQ(bytesOf("Items.trv"), damaged);
}

INSTANTIATE_TEST_SUITE_P(Backups, DamagedFile,
                         testing::Values(Damage{"KeyPageSpoiled", damageAKeyPage},
                                         Damage{"Overwritten", overwrite}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(Backups, ADamagedFileWithoutAWholeBackupIsToldAsBefore) {
    writeItemFile("Items.trv", {{"Lamp", "", "Hall"}});
    setClock(1);
    backUp("Items.trv");
    // The only copy is spoiled along with the file. No answer is queued for an offer, just the
    // plain message.
    overwrite(backupsOf("Items.trv").back().path);
    overwrite("Items.trv");
    rememberItemFile("Items.trv");
    load(2, [] { script().expectMessage("Can't Open Trovella File"); });
    // Only the first line of the message is compared, so the lines below it may change freely.
    EXPECT_EQ(script().lastMessage().text.section('\n', 0, 0),
              path("Items.trv") + " is not a Trovella file, or it is damaged.");
}

QTreeWidget* backupList(QDialog& window) {
    return window.findChild<QTreeWidget*>("BACKUPLIST");
}

TEST_F(Backups, RestoreListsTheCopiesAndNeverTouchesTheFileInUse) {
    writeItemFile("Items.trv", {{"Lamp", "", "Hall"}});
    setClock(1);
    backUp("Items.trv");
    // The file is written anew with two items, so the copies differ in their count: one item on 2
    // December, two on 3 December. The third copy, of 4 December, is then overwritten.
    writeItemFile("Items.trv", {{"Lamp", "", "Hall"}, {"Chair", "", "Hall"}});
    setClock(2);
    backUp("Items.trv");
    setClock(3);
    touch("Items.trv");
    backUp("Items.trv");
    overwrite(backupsOf("Items.trv").back().path);
    rememberItemFile("Items.trv");
    load(3);
    const QByteArray inUse = bytesOf("Items.trv");
    QStringList listed;
    // Makes the handler for one dialog. The row is captured by value because pick() has returned
    // by the time the handler runs, while listed is a local of the test and outlives it. Clearing
    // the list first means that the second dialog's rows replace those of the first.
    const auto pick = [&listed](int row) {
        return [&listed, row](QDialog& dialog) {
            QTreeWidget* list = backupList(dialog);
            listed.clear();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                listed << QStringList{item->text(0), item->text(1), item->text(2)}.join('|');
            }
            auto* restore = dialog.findChild<QPushButton*>("RESTORE");
            // No row is chosen yet, so there is nothing to restore.
            EXPECT_FALSE(restore->isEnabled());
            list->setCurrentItem(list->topLevelItem(row));
            // QAbstractButton::click() does nothing while the button is disabled. With the damaged
            // copy in row 0 the dialog therefore ends without asking for a file name.
            restore->click();
            return dialog.result();
        };
    };
    // The damaged copy cannot be chosen; the file in use is never a new name, and another
    // is asked for in the same restore.
    script().expectWindow("Restore from Backup", pick(0));
    choose(Feq::FILERESTORE);
    // The list runs from newest to oldest, so row 2 is the copy of 2 December, which holds the
    // lamp alone.
    script().expectWindow("Restore from Backup", pick(2));
    // The four answers belong to one restore: the name in use is refused with a message, then a
    // second name is asked for and taken.
    script().expectFile("Restore Backup As ...", path("Items.trv"));
    script().expectMessage("Can't Restore Backup");
    script().expectFile("Restore Backup As ...", path("Old.trv"));
    script().expectMessage("Backup Restored");
    choose(Feq::FILERESTORE);
    EXPECT_EQ(listed, (QStringList{"2026-12-04 09:30|damaged|", "2026-12-03 09:30|2|0.00",
                                   "2026-12-02 09:30|1|0.00"}));
    EXPECT_TRUE(script().lastMessage().text.startsWith(
        "The backup " + backupsOf("Items.trv").front().path + " was restored as " +
        path("Old.trv") + ". It holds no documents."))
        << script().lastMessage().text.toStdString();
    EXPECT_EQ(rows(), QStringList{"Lamp (Hall)"});
    EXPECT_EQ(window->inventory().path, path("Old.trv"));
    EXPECT_TRUE(window->windowTitle().endsWith(" (Old.trv)"));
    // The window is closed before the bytes are compared, so that the check covers its closing
    // too.
    window.reset();
    EXPECT_EQ(bytesOf("Items.trv"), inUse);
}
// A restore tells where its documents went; a backup whose document is gone from the
// backups' store names that document and writes nothing.
class RestoreWithDocument : public Backups, public testing::WithParamInterface<bool> {};

TEST_P(RestoreWithDocument, TellsWhereTheDocumentWentOrWhichIsMissing) {
    const bool documentKept = GetParam();
    writeItemFile("Items.trv", {{"Lamp", "", "Hall"}});
    QFile photo("lamp.jpg");
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("JPEG lamp");
    photo.close();
    {
        ItemRecord r;
        ItemFile file(r);
        file.setName("Items.trv");
        EXPECT_TRUE(succeeded(file.open()));
        ASSERT_EQ(Documents(file.file()).add(ItemIdentity{80001, 100}, {"lamp.jpg"}), QString());
        file.close();
    }
    setClock(1);
    backUp("Items.trv");
    if (!documentKept) {
        // This removes the store kept beside the backups. The document in the file's own folder
        // stays, yet the restore must not fall back on it.
        ASSERT_TRUE(QDir("Items.backups/Items.files").removeRecursively());
    }
    rememberItemFile("Items.trv");
    load(1);
    script().expectWindow("Restore from Backup", [](QDialog& dialog) {
        QTreeWidget* list = backupList(dialog);
        list->setCurrentItem(list->topLevelItem(0));
        dialog.findChild<QPushButton*>("RESTORE")->click();
        return dialog.result();
    });
    script().expectFile("Restore Backup As ...", path("Restored.trv"));
    script().expectMessage(documentKept ? "Backup Restored" : "Can't Restore Backup");
    choose(Feq::FILERESTORE);
    const QString told = script().lastMessage().text;
    if (documentKept) {
        EXPECT_TRUE(told.contains(" was restored as " + path("Restored.trv") +
                                  ". Its 1 document is in " + path("Restored.files") + "."))
            << told.toStdString();
        EXPECT_EQ(window->inventory().path, path("Restored.trv"));
    } else {
        EXPECT_TRUE(told.contains("the document \"lamp.jpg\" that the backup names is missing "
                                  "from " +
                                  path("Items.backups/Items.files")))
            << told.toStdString();
        // A missing document must not be put down to a full disk, which would send the user
        // looking for the wrong cause.
        EXPECT_FALSE(told.contains("space on the disk")) << told.toStdString();
        // The failed restore leaves no half-made file under the new name, and the window stays on
        // the file it had.
        EXPECT_FALSE(QFile::exists("Restored.trv"));
        EXPECT_EQ(window->inventory().path, path("Items.trv"));
    }
}

// The function turns false and true into DocumentMissing and DocumentKept, so that a failure names
// its case.
INSTANTIATE_TEST_SUITE_P(Backups, RestoreWithDocument, testing::Bool(), [](const auto& row) {
    return std::string(row.param ? "DocumentKept" : "DocumentMissing");
});
} // namespace
