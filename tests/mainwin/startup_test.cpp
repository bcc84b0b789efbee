#include "damagedfile.h"
#include "mainwindowfixture.h"

#include "platform/settings.h"
#include "platform/textorder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <sqlite3.h>

namespace {
QString remembered() {
    return Settings::get(settingsFile, "CurrentFile", "ZephiraFile");
}

QString path(const char* name) {
    return QDir::current().absoluteFilePath(name);
}

TEST_F(MainWindowTest, FirstRunCreatesNewfileWithItsHeaderAndAnEmptyList) {
    start();
    ASSERT_TRUE(QFile::exists("Newfile.trv"));
    const auto records = recordsOf("Newfile.trv");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].title.isBlank());
    EXPECT_NE(records[0].createdDate, 0);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(tabs(), QStringList{"ALL"});
    EXPECT_EQ(window->windowTitle(),
              "'Quillon's Trovella Manager'" + QString(12, ' ') + " (Newfile.trv)");
    EXPECT_EQ(remembered(), path("Newfile.trv"));
}

// The caption names a file of the working folder by its name, any other by its full path;
// the settings keep the full path either way.
struct ShownName {
    const char* name;
    const char* remembered;
    const char* file;
    const char* caption; // empty: the file's full path
};

class CaptionTest : public MainWindowTest, public testing::WithParamInterface<ShownName> {};

TEST_P(CaptionTest, NamesTheFileAsItsFolderCalls) {
    QDir().mkdir("Rooms");
    writeItemFile(GetParam().file, {{"Lamp", "Lighting", "Attic"}});
    rememberItemFile(GetParam().remembered);
    start();
    const QString shown = *GetParam().caption ? GetParam().caption : path(GetParam().file);
    EXPECT_EQ(window->windowTitle(),
              "'Quillon's Trovella Manager'" + QString(12, ' ') + " (" + shown + ")");
    EXPECT_EQ(remembered(), path(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    MainWindowTest, CaptionTest,
    testing::Values(ShownName{"InTheWorkingFolder", "Home.trv", "Home.trv", "Home.trv"},
                    ShownName{"ReachedThroughAnotherFolder", "Rooms/../Home.trv", "Home.trv",
                              "Home.trv"},
                    ShownName{"InAnotherFolder", "Rooms/Home.trv", "Rooms/Home.trv", ""}),
    [](const auto& row) { return std::string(row.param.name); });

// Creating the file again would lose the ring, so the row itself shows that it was opened.
TEST_F(MainWindowTest, ANewfileLeftByAnEarlierRunIsOpenedNotCreatedAgain) {
    writeItemFile("Newfile.trv", {{"Heirloom ring", "Jewellery", "Bedroom"}});
    start();
    EXPECT_EQ(rows(), QStringList{"Heirloom ring (Bedroom)"});
}

TEST_F(MainWindowTest, ExampleIsLoadedOnTheFirstRunAndRememberedForTheNext) {
    writeItemFile("Example.trv", {{"Lamp", "Lighting", "Attic"}});
    start();
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_EQ(remembered(), path("Example.trv"));
    EXPECT_FALSE(QFile::exists("Newfile.trv"));
    window.reset();
    QFile::rename("Example.trv", "Moved.trv");
    rememberItemFile("Moved.trv");
    start();
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
}

TEST_F(MainWindowTest, ARememberedFileThatCannotBeOpenedIsToldAndStaysRemembered) {
    rememberItemFile(path("Gone.trv"));
    start([] { script().expectMessage("Can't Open Trovella File"); });
    EXPECT_TRUE(script().lastMessage().text.startsWith(path("Gone.trv") + " was not found."));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(tabs(), QStringList{"ALL"});
    EXPECT_TRUE(window->windowTitle().endsWith(" (Gone.trv)"));
    EXPECT_EQ(remembered(), path("Gone.trv"));
    EXPECT_FALSE(QFile::exists("Newfile.trv"));
}

// A load shows the items at once and takes them away when the check of the pages behind the
// lists finds the damage, telling it; deleted versions are then never removed.
class DamagedFileTest : public MainWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(DamagedFileTest, IsLeftClosedUnchangedAndShowsNothing) {
    std::vector<TestItem> items{{"Clock", "Decor", "Hall"}, {"Vase", "Decor", "Hall"}};
    script().acceptEveryMessage();
    if (GetParam())
        items.push_back({"Old clock", "Decor", "Hall", 1});
    writeItemFile("Items.trv", items);
    damageAKeyPage("Items.trv");
    QFile before("Items.trv");
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    rememberItemFile("Items.trv");
    start();
    // Until the check behind the lists has given its verdict, the file is still open.
    QSignalSpy checked(window.get(), &Orvanta::pageCheckEnded);
    if (window->inventory().items.isOpen()) {
        ASSERT_TRUE(checked.wait(60000));
    }
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(tabs(), QStringList{"ALL"});
    EXPECT_FALSE(window->inventory().items.isOpen());
    ASSERT_EQ(script().messages().size(), 1u);
    EXPECT_EQ(script().lastMessage().title, "Can't Open Trovella File");
    EXPECT_EQ(script().lastMessage().text.section('\n', 0, 0),
              path("Items.trv") + " is not a Trovella file, or it is damaged.");
    window.reset();
    QFile after("Items.trv");
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

// The true case adds a deleted version, giving the purge something to remove; the damage must hold
// it back.
INSTANTIATE_TEST_SUITE_P(MainWindowTest, DamagedFileTest, testing::Bool(),
                         [](const auto& paramInfo) {
                             return paramInfo.param ? "WithVersionsToRemove"
                                                    : "WithNothingToRemove";
                         });

// The lists are shown at once; the deleted versions and untitled items are removed from the
// file only once the check of its pages behind the lists found them sound.
TEST_F(MainWindowTest, LoadShowsTheListsThenPurgesDeletedVersionsAndUntitledItems) {
    writeItemFile("Items.trv", {{"Clock", "Decor", "Hall"},
                                {"Old clock", "Decor", "Hall", 1},
                                {"", "Decor", "Hall"},
                                {"Vase", "Decor", ""}});
    rememberItemFile("Items.trv");
    launch();
    EXPECT_EQ(rows(), (QStringList{"Clock (Hall)", "Vase ()"}));
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Decor"}));
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Clock");
    EXPECT_EQ(recordsOf("Items.trv").size(), 5u);
    awaitPageCheck();
    EXPECT_EQ(rows(), (QStringList{"Clock (Hall)", "Vase ()"}));
    const auto records = recordsOf("Items.trv");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].title.isBlank());
    EXPECT_EQ(records[1].title.trimmed(), "Clock");
    EXPECT_EQ(records[2].title.trimmed(), "Vase");
    EXPECT_EQ(window->control(Feq::TOTALENTRIES)->property("text").toString(), "2");
}

// A file long enough to be read in stretches side by side: every live item is listed once,
// in item order, equal keys in the file's order, and the deleted versions are removed.
TEST_F(MainWindowTest, ALongFileIsListedWholeInItemOrder) {
    // Written empty to get the tables and the header record; the 25000 items are then added in one
    // statement, which is much quicker.
    writeItemFile("Items.trv", {});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("Items.trv", &db), SQLITE_OK);
    // Titles repeat and run against the file's order; every 997th record is a deleted one.
    const char* fill = R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000)
        INSERT INTO item (title, category, artist, titlekey, artistkey, deleted)
        SELECT 'item ' || (i * 7919 % 12000), 'Cat' || (i % 5), 'Hall',
               'item ' || (i * 7919 % 12000) || ' (Hall)',
               'Hall (item ' || (i * 7919 % 12000) || ')', i % 997 = 0 FROM n)";
    ASSERT_EQ(sqlite3_exec(db, fill, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    QStringList expected;
    // Repeats the statement's arithmetic. 25 of the 25000 numbers are multiples of 997, which
    // leaves 24975 rows.
    for (int i = 1; i <= 25000; ++i)
        if (i % 997 != 0)
            expected << QStringLiteral("item %1 (Hall)").arg(i * 7919 % 12000);
    // A stable sort keeps equal titles in record order, as the list has to.
    std::stable_sort(expected.begin(), expected.end(), lessNoCase);
    rememberItemFile("Items.trv");
    start();
    awaitPageCheck();
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Cat0", "Cat1", "Cat2", "Cat3", "Cat4"}));
    // One more than the rows, for the header record.
    EXPECT_EQ(recordsOf("Items.trv").size(), std::size_t(expected.size() + 1));
}

TEST_F(MainWindowTest, CategoryTabsFollowInAscendingOrderAndTheFirstItemIsShown) {
    startWith({{"Toaster", "Kitchen", "Kitchen"},
               {"Atlas", "Books", "Study"},
               {"Chess", "Toys & Games", "Den"}});
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Books", "Kitchen", "Toys & Games"}));
    // The ampersand shows as typed rather than marking a shortcut.
    EXPECT_EQ(window->sheet()->tabText(3), "Toys && Games");
    // Atlas was written second but comes first in item order, so the form follows the list and not
    // the file.
    EXPECT_EQ(window->selectedRow(), 1);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Atlas");
    EXPECT_EQ(fieldText(Feq::MOV_ARTIST), "Study");
}

TEST_F(MainWindowTest, PromptsAndReportMenuTextsCarryTheDefaultNames) {
    start();
    const std::vector<std::pair<int, QString>> prompts{
        {Feq::MOV_TITLE - 1, "Item:"},      {Feq::MOV_ARTIST - 1, "Room:"},
        {Feq::MOV_LOCATION - 1, "Brand:"},  {Feq::MOV_COPYDATE - 1, "Warranty:"},
        {Feq::MOV_LENTTO - 1, "Location:"}, {Feq::MOV_CUSTOM2 - 1, "Custom2:"}};
    for (const auto& [control, text] : prompts)
        EXPECT_EQ(qobject_cast<QLabel*>(window->control(control))->text(), text) << control;
    EXPECT_EQ(shownText(window->menuItem(Feq::PRINTTITLELIST)), "Print Item List");
    EXPECT_EQ(shownText(window->menuItem(Feq::JUSTARTISTREPORT)),
              "Print Sorted by Room - Short Report");
    EXPECT_EQ(shownText(window->menuItem(Feq::TITLEREVIEWREPORT)),
              "Print Sorted by Item - Description Included");
    EXPECT_FALSE(window->controlEnabled(Feq::ZEPHUNDO));
}
} // namespace
