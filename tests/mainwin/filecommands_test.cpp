/*
 * Runs the File menu commands that create, open, copy, export and import inventories, and checks
 * both the window and the files left on disk. A test queues the file names and message answers in
 * the order the command will ask for them, then calls choose(). The results are read from the
 * list, the tabs, the window title and the records of the files. Record counts include the header
 * record, so a file with one item holds two. Tests that attach a document prepare the file first
 * and open the window on it afterwards.
 */
#include "filebytes.h"
#include "mainwindowfixture.h"
#include "succeeded.h"

#include "otherprocess.h"

#include "interchange/storedzip.h"
#include "platform/settings.h"
#include "storage/documents.h"

#include <QDir>
#include <QFile>

namespace {
// The window title shows the bare file name, but the settings, the messages and the inventory hold
// the absolute path, so the tests compare against this.
QString path(const char* name) {
    return QDir::current().absoluteFilePath(name);
}

TEST_F(MainWindowTest, ANewItemFileHoldsItsHeaderAndIsRemembered) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    script().expectFile("Create a New Trovella File", path("Second.trv"));
    choose(Feq::FILENEW);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(tabs(), QStringList{"ALL"});
    EXPECT_TRUE(window->windowTitle().endsWith("(Second.trv)"));
    // One record is the header alone; the count of two below is the header and the lamp, so the
    // first file was left as it was.
    EXPECT_EQ(recordsOf("Second.trv").size(), 1u);
    EXPECT_EQ(Settings::get(settingsFile, "CurrentFile", "ZephiraFile"), path("Second.trv"));
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
}

TEST_F(MainWindowTest, TheOpenFileIsNeverReplacedByANewOneOrACopy) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    // The name given is the file already open in the window. Both commands answer it with a
    // message, which has to be queued after the file name because it appears second.
    script().expectFile("Create a New Trovella File", path("Items.trv"));
    script().expectMessage("Can't Create File");
    choose(Feq::FILENEW);
    script().expectFile("Save Trovella File As ...", path("Items.trv"));
    script().expectMessage("Can't Copy Trovella File");
    choose(Feq::FILESAVEAS);
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
}

TEST_F(MainWindowTest, SaveAsNeverReplacesAFileOpenElsewhere) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    writeItemFile("Other.trv", {{"Kept", "", ""}});
    OtherProcess program("Other.trv");
    // The refusal depends on the other process really holding the file, so the test stops here if
    // that process could not open it.
    ASSERT_EQ(program.openResult(), 0);
    script().expectFile("Save Trovella File As ...", path("Other.trv"));
    script().expectMessage("Can't Copy Trovella File");
    choose(Feq::FILESAVEAS);
    EXPECT_EQ(script().lastMessage().text,
              path("Other.trv") + " is open in Trovella Manager and can't be replaced.");
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    // The other process is ended before the records of its file are read.
    program.kill();
    EXPECT_EQ(recordsOf("Other.trv").size(), 2u);
}

TEST_F(MainWindowTest, SaveAsCopiesTheFileAndWorksOnTheCopy) {
    startWith({{"Lamp", "Lighting", "Attic"}, {"Chair", "", ""}});
    script().expectFile("Save Trovella File As ...", path("Copy.trv"));
    choose(Feq::FILESAVEAS);
    EXPECT_EQ(rows(), (QStringList{"Chair ()", "Lamp (Attic)"}));
    EXPECT_TRUE(window->windowTitle().endsWith("(Copy.trv)"));
    typeInto(Feq::MOV_TITLE, "Armchair");
    press(Feq::SAVE);
    // The copy starts with three records, the header and two items, and saving the changed title
    // adds a fourth instead of overwriting one. The original stays at three, which shows that the
    // window works on the copy.
    EXPECT_EQ(recordsOf("Copy.trv").size(), 4u);
    EXPECT_EQ(recordsOf("Items.trv").size(), 3u);
}

TEST_F(MainWindowTest, ACopyKeepsWhoMayReadTheOriginal) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    // Qt reports the permissions of the owner and those of the current user separately. The user
    // running the test owns the file, so both sets are listed for the comparison below to be
    // exact.
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                        QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions("Items.trv", shared));
    script().expectFile("Save Trovella File As ...", path("Copy.trv"));
    choose(Feq::FILESAVEAS);
    EXPECT_EQ(QFile::permissions("Copy.trv"), shared);
}

TEST_F(MainWindowTest, ANewFileNamedWithoutExtensionIsAnItemFile) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    script().expectFile("Create a New Trovella File", path("Home"));
    choose(Feq::FILENEW);
    EXPECT_TRUE(window->windowTitle().endsWith("(Home.trv)"));
    EXPECT_EQ(recordsOf("Home.trv").size(), 1u);
    EXPECT_FALSE(QFile::exists("Home"));
    // The dialog asked about "Home" only: replacing Home.trv is asked here.
    script().expectFile("Create a New Trovella File", path("Items"));
    // "Items" becomes Items.trv, which exists, so the command asks before replacing it. After No
    // the old file keeps its two records and Home.trv stays open.
    script().expectMessage("Create a New Trovella File", Modal::No);
    choose(Feq::FILENEW);
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
    EXPECT_TRUE(window->windowTitle().endsWith("(Home.trv)"));
}

TEST_F(MainWindowTest, OpenLoadsAnotherFileAndUndoNeverReachesIntoIt) {
    writeItemFile("Other.trv", {{"Globe", "Maps", "Study"}});
    startWith({{"Lamp", "Lighting", "Attic"}});
    // This save gives Undo something to take back; without it the Undo below would have nothing to
    // carry over into the other file.
    typeInto(Feq::MOV_TITLE, "Desk lamp");
    press(Feq::SAVE);
    script().expectFile("Open a Different Trovella File", path("Other.trv"));
    choose(Feq::FILEOPEN);
    EXPECT_EQ(rows(), QStringList{"Globe (Study)"});
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Maps"}));
    press(Feq::UNDO);
    const auto records = recordsOf("Other.trv");
    // Still the header and one item: Undo neither added a record to the newly opened file nor, as
    // the next lines check, marked its item deleted. Index 0 is the header, so the item is at
    // index 1.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].title.trimmed(), "Globe");
    EXPECT_EQ(records[1].deleted, 0);
    EXPECT_EQ(rows(), QStringList{"Globe (Study)"});
}

TEST_F(MainWindowTest, ExportWithDocumentsWritesTheOpenFileAndItsDocumentsOrTellsWhyNot) {
    writeItemFile("Items.trv", {{"Lamp", "Lighting", "Attic"}});
    QFile photo("lamp.jpg");
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("JPEG lamp");
    photo.close();
    Document added;
    {
        // The inner scope destroys the item file before the window opens the same file.
        ItemRecord r;
        ItemFile file(r);
        file.setName("Items.trv");
        EXPECT_TRUE(succeeded(file.open()));
        std::vector<Document> documents;
        // The pair names the item the document belongs to by its created date and time. An empty
        // string returned means success, and any other text is the error.
        ASSERT_EQ(Documents(file.file()).add({0, 0}, {"lamp.jpg"}, &documents), QString());
        added = documents.at(0);
    }
    rememberItemFile("Items.trv");
    start();
    const QString stored = storedFileOf("Items.trv", added.hash);
    // The stored file is found by the document's hash. Moving it away leaves the document listed
    // in the inventory with its content missing, which the export must report.
    QFile::rename(stored, "kept");
    script().expectFile("Export with Documents", path("Items.zip"));
    script().expectWindow("Converting File");
    script().expectMessage("Can't Export with Documents");
    choose(Feq::EXPORTWITHDOCUMENTS);
    EXPECT_TRUE(script().lastMessage().text.contains("\"lamp.jpg\" is missing"));
    // A failed export leaves no archive behind under the chosen name.
    EXPECT_FALSE(QFile::exists("Items.zip"));
    // With the file back in place the same command succeeds, so the missing document was the only
    // thing that stopped it.
    QFile::rename("kept", stored);
    script().expectFile("Export with Documents", path("Items.zip"));
    script().expectWindow("Converting File");
    script().expectMessage("Exported with Documents");
    choose(Feq::EXPORTWITHDOCUMENTS);
    // Only the beginning of the message is compared; what follows the comma is left open.
    EXPECT_TRUE(
        script().lastMessage().text.startsWith(path("Items.zip") + " was written: every item of " +
                                               path("Items.trv") + " with its 1 document, "))
        << script().lastMessage().text.toStdString();
    QFile archive("Items.zip");
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    StoredZipReader zip(archive);
    ASSERT_EQ(zip.readDirectory(), QString());
    QStringList names;
    for (const auto& entry : zip.entries())
        names << entry.name;
    // The comparison fixes the order of the entries as well as their names. A document is stored
    // under its hash, so "lamp.jpg" is not an entry name.
    EXPECT_EQ(names, (QStringList{"inventory.csv", "manifest.json", "documents/" + added.hash}));
}

// The archive Export with Documents wrote opens, from File > Open, as the new inventory it
// is imported into, under a name that is never the file in use.
TEST_F(MainWindowTest, AnArchiveOpensAsTheNewInventoryItIsImportedInto) {
    QFile photo("lamp.jpg");
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("JPEG lamp");
    photo.close();
    writeItemFile("Items.trv", {{"Lamp", "Lighting", "Attic"}, {"Chair", "Seating", "Hall"}});
    {
        // The document is attached before the window starts, inside a scope that lets go of the
        // file again.
        ItemRecord r;
        ItemFile file(r);
        file.setName("Items.trv");
        EXPECT_TRUE(succeeded(file.open()));
        ASSERT_EQ(Documents(file.file()).add({0, 0}, {"lamp.jpg"}), QString());
    }
    rememberItemFile("Items.trv");
    start();
    script().expectFile("Export with Documents", path("Items.zip"));
    script().expectWindow("Converting File");
    script().expectMessage("Exported with Documents");
    choose(Feq::EXPORTWITHDOCUMENTS);
    // The whole content is kept, to compare byte for byte once the import is done.
    const QByteArray inUse = bytesOf("Items.trv");
    // Declined, nothing is made and the file in use stays open.
    script().expectFile("Open a Different Trovella File", path("Items.zip"));
    script().expectMessage("Open an Archive", Modal::No);
    choose(Feq::FILEOPEN);
    EXPECT_EQ(rows(), (QStringList{"Chair (Hall)", "Lamp (Attic)"}));
    script().expectFile("Open a Different Trovella File", path("Items.zip"));
    script().expectMessage("Open an Archive", Modal::Yes);
    // Choosing the file in use brings a message and then the same file dialog again. The second
    // answer, "Moved", gets the extension .trv, and its documents go to Moved.files.
    script().expectFile("Import Archive As ...", path("Items.trv"));
    script().expectMessage("Can't Import Archive");
    script().expectFile("Import Archive As ...", path("Moved"));
    script().expectWindow("Converting File from .CSV");
    script().expectMessage("Archive Imported");
    choose(Feq::FILEOPEN);
    // Index 0 is the dialog of the export, so index 1 is the first time the archive was opened.
    EXPECT_EQ(script().fileDialogs().at(1).title, "Open a Different Trovella File");
    EXPECT_TRUE(script().fileDialogs().at(1).text.contains("|*.zip|"));
    EXPECT_EQ(script().lastMessage().text, path("Moved.trv") + " was made from the archive " +
                                               path("Items.zip") + ", its documents in " +
                                               path("Moved.files") + ". It opens now.");
    EXPECT_EQ(window->inventory().path, path("Moved.trv"));
    EXPECT_EQ(rows(), (QStringList{"Chair (Hall)", "Lamp (Attic)"}));
    EXPECT_TRUE(window->windowTitle().endsWith("(Moved.trv)"));
    std::vector<Document> documents;
    // The documents are listed and read through the inventory the window now holds, which shows
    // that their content came along and not just their names.
    ASSERT_EQ(Documents(window->inventory().items.file()).all(documents), QString());
    ASSERT_EQ(documents.size(), 1u);
    QByteArray bytes;
    EXPECT_EQ(Documents(window->inventory().items.file()).read(documents[0], bytes), QString());
    EXPECT_EQ(bytes, "JPEG lamp");
    EXPECT_EQ(bytesOf("Items.trv"), inUse);
}

TEST_F(MainWindowTest, CancelledFileDialogsChangeNothing) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    // An empty name stands for a cancelled dialog. No message is queued, since cancelling should
    // bring none.
    for (const auto& [item, title] :
         std::vector<std::pair<int, const char*>>{{Feq::FILENEW, "Create a New Trovella File"},
                                                  {Feq::FILEOPEN, "Open a Different Trovella File"},
                                                  {Feq::FILESAVEAS, "Save Trovella File As ..."}}) {
        script().expectFile(title, "");
        choose(item);
    }
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_TRUE(window->windowTitle().endsWith("(Items.trv)"));
}
} // namespace
