/*
 * Opens item files that cannot be used as they stand, and checks what the main window says and
 * shows afterwards. A table gives each case its file, the way to obstruct it and the message
 * expected; two parameterized tests run the table, one with the file remembered for start-up, one
 * with it chosen in File Open. Both write the file, obstruct it, queue the expected message before
 * the opening, drop the obstacle, then check the empty window and open a good file in it. The
 * other tests cover rebuilding, undoing an interrupted change, and creating new files.
 */
#include "damagedfile.h"
#include "filesizelimit.h"
#include "mainwindowfixture.h"
#include "obeypermissions.h"
#include "otherprocess.h"
#include "succeeded.h"

#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {
// Resolved against the current folder at the moment of the call, so the result changes if that
// folder does.
QString path(const QString& name) {
    return QDir::current().absoluteFilePath(name);
}

// Asks the settings and not the window, so a test sees what the next start would be given.
QString remembered() {
    return Settings::get(settingsFile, "CurrentFile", "ZephiraFile");
}

// Leaves name as a crash in the middle of a change leaves it: part of the change written
// into the file, and the journal that undoes it beside it.
void interruptAChange(const QString& name) {
    // The change is made in a copy because its transaction must stay open while the files are
    // taken: closing the connection would roll it back.
    QFile::copy(name, "Work.trv");
    sqlite3* db = nullptr;
    sqlite3_open("Work.trv", &db);
    // 400 rows of 5000 characters, about 2 MB, cannot fit in a cache of 10 pages. SQLite therefore
    // writes changed pages into the file before any commit, and the journal that undoes them ahead
    // of those pages. With a larger cache the change could stay in memory and leave the file as it
    // was.
    sqlite3_exec(db,
                 "PRAGMA cache_size = 10; BEGIN IMMEDIATE; "
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO item (title, songs) SELECT 'Half ' || i, printf('%.5000c', 'x') "
                 "FROM n",
                 nullptr, nullptr, nullptr);
    // QFile::copy does not overwrite, so the old file has to go first.
    QFile::remove(name);
    QFile::copy("Work.trv", name);
    // SQLite looks for a journal under the database's name with "-journal" added. Both copies are
    // taken before the ROLLBACK, which restores Work.trv and ends its journal.
    QFile::copy("Work.trv-journal", name + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Something that keeps a file from opening while it lives.
using Obstacle = std::shared_ptr<void>;

// A shared_ptr<void> keeps the deleter of the T it was made with, so dropping the Obstacle still
// runs T's destructor. This lets unlike types share one return type in the table.
template <typename T, typename... Args> Obstacle obstacle(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

// Read-only permissions for as long as it lives, obeyed even by root.
class ReadOnly {
public:
    // The old permissions are read in the initializer list, before the body changes them, so the
    // destructor can put them back.
    explicit ReadOnly(const QString& name) : name_(name), before_(QFile::permissions(name)) {
        // The execute bits stay on so that a folder can still be entered and the file in it found;
        // only writing is taken away.
        QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadUser | QFile::ExeOwner |
                                        QFile::ExeUser);
    }
    // Runs while obey_ is still alive, since members are destroyed after the destructor's body.
    ~ReadOnly() { QFile::setPermissions(name_, before_); }

private:
    QString name_;
    QFile::Permissions before_;
    ObeyPermissions obey_;
};

struct FailedOpenCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // Relative to the current folder; a folder named in it is made by writeFailing().
    const char* file;
    // Run once the file is written; what it returns keeps the file from opening.
    std::function<Obstacle(const QString& file)> obstruct;
    // The message window's title, by which the script recognizes it.
    const char* title;
    // What the message says after the file's full path.
    const char* told;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the struct's
// bytes.
void PrintTo(const FailedOpenCase& c, std::ostream* os) {
    *os << c.name;
}

// The first four cases return an object that must live through the opening. The last two change
// the file itself and return an empty Obstacle, on which reset() does nothing.
const FailedOpenCase failedOpens[] = {
    {"OpenInAnotherWindow", "Ring.trv",
     [](const QString& file) { return obstacle<OtherProcess>(file); }, "Can't Open Trovella File",
     " is open in another Trovella Manager window."},
    {"ReadOnlyFile", "Ring.trv", [](const QString& file) { return obstacle<ReadOnly>(file); },
     "Can't Open Trovella File", " is read-only: no change to it could be saved."},
    {"ReadOnlyFolder", "Shelf/Ring.trv",
     [](const QString& file) { return obstacle<ReadOnly>(QFileInfo(file).absolutePath()); },
     "Can't Open Trovella File", " is read-only: no change to it could be saved."},
    {"LockFileCannotBeWritten", "Ring.trv",
     [](const QString&) { return obstacle<FileSizeLimit>(0); }, "Can't Open Trovella File",
     " could not be opened: The lock file beside it could not be written."},
    {"LeftUnfinished", "Ring.trv",
     [](const QString& file) {
         leaveKeysToRebuild(file);
         return Obstacle();
     },
     "Unfinished Trovella File", " was left unfinished: rebuild it now?"},
    {"NotAnItemFile", "Ring.trv",
     [](const QString& file) {
         // Closed when f goes out of scope at the end of the lambda, so the bytes are in the file
         // before the window tries it.
         QFile f(file);
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         // These bytes lack the header that an SQLite database starts with, so the file is refused
         // for its content and not for its size or permissions.
         f.write(QByteArray(4096, 'x'));
         return Obstacle();
     },
     "Can't Open Trovella File", " is not a Trovella file, or it is damaged."},
};

class FailedOpenTest : public MainWindowTest, public testing::WithParamInterface<FailedOpenCase> {
protected:
    QString failing() const { return path(GetParam().file); }

    void writeFailing() {
        // Makes Shelf for "Shelf/Ring.trv"; for a plain "Ring.trv" the folder is the current one,
        // and mkpath succeeds without doing anything.
        QDir().mkpath(QFileInfo(failing()).absolutePath());
        writeItemFile(failing(), {{"Ring", "Jewellery", "Bedroom"}});
    }
    // Keeps the file from opening until dropped.
    Obstacle obstruct() { return GetParam().obstruct(failing()); }

    // The failure is told by the file's full path, answered No where it is a question.
    void expectTold() { script().expectMessage(GetParam().title, Modal::No); }

    void expectToldAndNoFileShown() {
        EXPECT_EQ(script().lastMessage().title, GetParam().title);
        // Only the first line is compared, so a message may explain more below it. It must begin
        // with the full path, as in "<folder>/Ring.trv is read-only: no change to it could be
        // saved."
        EXPECT_EQ(script().lastMessage().text.section('\n', 0, 0), failing() + GetParam().told);
        EXPECT_TRUE(rows().isEmpty());
        EXPECT_EQ(tabs(), QStringList{"ALL"});
        EXPECT_EQ(window->control(Feq::TOTALENTRIES)->property("text").toString(), "");
        // Looks at every second control number from MOV_TITLE on, and passes over the number in
        // between.
        for (int field = Feq::MOV_TITLE; field <= Feq::MOV_LENDDATE; field += 2) {
            EXPECT_EQ(fieldText(field), "") << "field " << field;
            EXPECT_FALSE(window->controlEnabled(field)) << "field " << field;
        }
        // Relies on these control numbers being consecutive; a control numbered into the range
        // later is checked here too.
        for (int command = Feq::NEW; command <= Feq::SONGSWINDOW; ++command)
            EXPECT_FALSE(window->controlEnabled(command)) << "button " << command;
        for (int command : {int(Feq::FILESAVEAS), int(Feq::ZEPHNEW), int(Feq::ZEPHDUPLICATE),
                            int(Feq::ZEPHDELETE), int(Feq::ZEPHSAVE), int(Feq::ZEPHUNDO),
                            int(Feq::ZEPHFIND), int(Feq::GRAPHICVIEW), int(Feq::GRAPHICNEW),
                            int(Feq::IMAGEBUTTON), int(Feq::ADDBUTTON), int(Feq::CUSTOMREPORT),
                            int(Feq::JUSTTITLEREPORT), int(Feq::AVERY5160)})
            EXPECT_FALSE(window->controlEnabled(command)) << "command " << command;
        // Taken from the program's own table, so an output added there is covered without a change
        // here.
        for (const PrintedOutput& output : printedOutputs())
            EXPECT_FALSE(window->controlEnabled(output.control)) << "output " << output.toolName;
        // These two must stay enabled, as they are the way out of a window without a file.
        EXPECT_TRUE(window->controlEnabled(Feq::FILENEW));
        EXPECT_TRUE(window->controlEnabled(Feq::FILEOPEN));
    }

    // Opening a file that opens gives the items and their commands back.
    void expectAGoodFileToOpen() {
        writeItemFile("Good.trv", {{"Lamp", "Lighting", "Attic"}});
        // Queued before choose(), because the dialog opens and is answered while choose() runs.
        script().expectFile("Open a Different Trovella File", path("Good.trv"));
        choose(Feq::FILEOPEN);
        EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
        EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Lamp");
        EXPECT_EQ(remembered(), path("Good.trv"));
        // As a user has it once the check of the pages behind the lists is over.
        ASSERT_TRUE(window->inventory().items.file().pagesChecked());
        // Saving a new item shows that the file can be written as well as read. The chair has no
        // room, hence "Chair ()", and sorts before the lamp.
        press(Feq::NEW);
        typeInto(Feq::MOV_TITLE, "Chair");
        press(Feq::SAVE);
        EXPECT_EQ(rows(), (QStringList{"Chair ()", "Lamp (Attic)"}));
    }
};

TEST_P(FailedOpenTest, AtStartUpIsToldAndTheWindowShowsNoFile) {
    writeFailing();
    // Must come before start(), which takes the file to open from the settings.
    rememberItemFile(failing());
    Obstacle obstacle = obstruct();
    start([this] { expectTold(); });
    // Dropped before the checks, so nothing is in the way when expectAGoodFileToOpen() writes and
    // opens Good.trv.
    obstacle.reset();
    expectToldAndNoFileShown();
    // A failed start leaves the setting as it was, so the next start tries the same file again.
    EXPECT_EQ(remembered(), failing());
    expectAGoodFileToOpen();
}

TEST_P(FailedOpenTest, ByFileOpenIsToldClearsTheFormAndIsNotRemembered) {
    // Puts Items.trv in use first, so there is a shown item for the failed opening to clear away.
    startWith({{"Lamp", "Lighting", "Attic"}});
    writeFailing();
    Obstacle obstacle = obstruct();
    script().expectFile("Open a Different Trovella File", failing());
    expectTold();
    choose(Feq::FILEOPEN);
    obstacle.reset();
    expectToldAndNoFileShown();
    // The last file that did open stays remembered, although the window no longer shows it.
    EXPECT_EQ(remembered(), path("Items.trv"));
    expectAGoodFileToOpen();
}

// The generator puts the case's name in place of an index, as in ".../ReadOnlyFile", so a single
// case can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(MainWindowTest, FailedOpenTest, testing::ValuesIn(failedOpens),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(MainWindowTest, AFileLeftUnfinishedIsRebuiltWhenTheUserAgrees) {
    writeItemFile("Items.trv", {{"Ring", "Jewellery", "Bedroom"}, {"Lamp", "Lighting", "Attic"}});
    leaveKeysToRebuild("Items.trv");
    rememberItemFile("Items.trv");
    start([] { script().expectMessage("Unfinished Trovella File", Modal::Yes); });
    EXPECT_EQ(rows(), (QStringList{"Lamp (Attic)", "Ring (Bedroom)"}));
    EXPECT_TRUE(window->controlEnabled(Feq::NEW));
    // Closing and opening again shows that the rebuilt keys reached the file; answering the
    // question alone would not prove that.
    window->inventory().items.close();
    EXPECT_EQ(window->inventory().items.open().code(), ErrorCode::None)
        << "the keys are whole again";
}

TEST_F(MainWindowTest, AChangeACrashInterruptedIsUndoneAndTheItemsShown) {
    writeItemFile("Items.trv", {{"Ring", "Jewellery", "Bedroom"}, {"Lamp", "Lighting", "Attic"}});
    const qint64 whole = QFileInfo("Items.trv").size();
    interruptAChange("Items.trv");
    // Guards the test itself: if no part of the change had reached the file, there would be
    // nothing to undo and the checks below would pass without meaning.
    ASSERT_GT(QFileInfo("Items.trv").size(), whole) << "part of the change is in the file";
    ASSERT_TRUE(QFile::exists("Items.trv-journal"));
    rememberItemFile("Items.trv");
    start();
    EXPECT_EQ(rows(), (QStringList{"Lamp (Attic)", "Ring (Bedroom)"}));
    EXPECT_TRUE(window->controlEnabled(Feq::NEW));
    // SQLite removes the journal once it has played it back, so its absence shows that the undoing
    // was finished.
    EXPECT_FALSE(QFile::exists("Items.trv-journal"));
}

TEST_F(MainWindowTest, AFileThatFailedToOpenMayBeReplacedByANewOne) {
    writeItemFile("Ring.trv", {{"Ring", "Jewellery", "Bedroom"}});
    leaveKeysToRebuild("Ring.trv");
    rememberItemFile(path("Ring.trv"));
    // Answering No leaves the window without a file, which is the state the new file is then made
    // from.
    start([] { script().expectMessage("Unfinished Trovella File", Modal::No); });
    script().expectFile("Create a New Trovella File", path("Ring.trv"));
    choose(Feq::FILENEW);
    // A new file starts with a single record.
    EXPECT_EQ(recordsOf("Ring.trv").size(), 1u);
    EXPECT_TRUE(window->controlEnabled(Feq::NEW));
    EXPECT_TRUE(window->controlEnabled(Feq::FILESAVEAS));
}

TEST_F(MainWindowTest, ANewFileThatCannotBeMadeLeavesTheWindowOnTheFileInUse) {
    QDir().mkdir("Shelf");
    startWith({{"Lamp", "Lighting", "Attic"}});
    script().expectFile("Create a New Trovella File", path("Shelf/New.trv"));
    // One failed creation is told three times, and the script must have an answer for each message
    // in this order.
    script().expectMessage("Can't Create File");
    script().expectMessage("Can't Open New File");
    script().expectMessage("Can't Add First Record");
    {
        // The block limits the read-only folder to the attempt itself; its permissions are back
        // before the checks.
        ReadOnly shelf("Shelf");
        choose(Feq::FILENEW);
    }
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Lamp");
    EXPECT_TRUE(window->windowTitle().endsWith(" (Items.trv)"));
    EXPECT_EQ(remembered(), path("Items.trv"));
}
} // namespace
