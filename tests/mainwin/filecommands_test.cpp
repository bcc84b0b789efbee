#include "mainwindowfixture.h"

#include "platform/settings.h"

#include <QDir>
#include <QFile>

namespace {
QString path(const char* name) {
    return QDir::current().absoluteFilePath(name);
}

TEST_F(MainWindowTest, ANewItemFileHoldsItsHeaderAndIsRemembered) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    script().expectFile("Create a New Trovella File", path("Second.trv"));
    choose(Feq::FILENEW);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(tabs(), QStringList{"ALL"});
    EXPECT_TRUE(window->windowTitle().endsWith("(" + path("Second.trv") + ")"));
    EXPECT_EQ(recordsOf("Second.trv").size(), 1u);
    EXPECT_EQ(Settings::get(settingsFile, "CurrentFile", "ZephiraFile"), path("Second.trv"));
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
}

TEST_F(MainWindowTest, TheOpenFileIsNeverReplacedByANewOneOrACopy) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    script().expectFile("Create a New Trovella File", path("Items.trv"));
    script().expectMessage("Can't Create File");
    choose(Feq::FILENEW);
    script().expectFile("Save Trovella File As ...", path("Items.trv"));
    script().expectMessage("Can't Copy Trovella File");
    choose(Feq::FILESAVEAS);
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
}

TEST_F(MainWindowTest, SaveAsCopiesTheFileAndWorksOnTheCopy) {
    startWith({{"Lamp", "Lighting", "Attic"}, {"Chair", "", ""}});
    script().expectFile("Save Trovella File As ...", path("Copy.trv"));
    choose(Feq::FILESAVEAS);
    EXPECT_EQ(rows(), (QStringList{"Chair ()", "Lamp (Attic)"}));
    EXPECT_TRUE(window->windowTitle().endsWith("(" + path("Copy.trv") + ")"));
    typeInto(Feq::MOV_TITLE, "Armchair");
    press(Feq::SAVE);
    EXPECT_EQ(recordsOf("Copy.trv").size(), 4u);
    EXPECT_EQ(recordsOf("Items.trv").size(), 3u);
}

TEST_F(MainWindowTest, ACopyKeepsWhoMayReadTheOriginal) {
    startWith({{"Lamp", "Lighting", "Attic"}});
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
    EXPECT_TRUE(window->windowTitle().endsWith("(" + path("Home.trv") + ")"));
    EXPECT_EQ(recordsOf("Home.trv").size(), 1u);
    EXPECT_FALSE(QFile::exists("Home"));
    // The dialog asked about "Home" only: replacing Home.trv is asked here.
    script().expectFile("Create a New Trovella File", path("Items"));
    script().expectMessage("Create a New Trovella File", Modal::No);
    choose(Feq::FILENEW);
    EXPECT_EQ(recordsOf("Items.trv").size(), 2u);
    EXPECT_TRUE(window->windowTitle().endsWith("(" + path("Home.trv") + ")"));
}

TEST_F(MainWindowTest, OpenLoadsAnotherFileAndUndoNeverReachesIntoIt) {
    writeItemFile("Other.trv", {{"Globe", "Maps", "Study"}});
    startWith({{"Lamp", "Lighting", "Attic"}});
    typeInto(Feq::MOV_TITLE, "Desk lamp");
    press(Feq::SAVE);
    script().expectFile("Open a Different Trovella File", path("Other.trv"));
    choose(Feq::FILEOPEN);
    EXPECT_EQ(rows(), QStringList{"Globe (Study)"});
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Maps"}));
    press(Feq::UNDO);
    const auto records = recordsOf("Other.trv");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].TITLE.trimmed(), "Globe");
    EXPECT_EQ(records[1].DELETED, 0);
    EXPECT_EQ(rows(), QStringList{"Globe (Study)"});
}

TEST_F(MainWindowTest, CancelledFileDialogsChangeNothing) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    for (const auto& [item, title] :
         std::vector<std::pair<int, const char*>>{{Feq::FILENEW, "Create a New Trovella File"},
                                                  {Feq::FILEOPEN, "Open a Different Trovella File"},
                                                  {Feq::FILESAVEAS, "Save Trovella File As ..."}}) {
        script().expectFile(title, "");
        choose(item);
    }
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_TRUE(window->windowTitle().endsWith("(" + path("Items.trv") + ")"));
}
} // namespace
