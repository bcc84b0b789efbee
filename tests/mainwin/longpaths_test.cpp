#include "filebytes.h"
#include "mainwindowfixture.h"

#include "platform/settings.h"

#include <QDir>
#include <QFile>

namespace {
QString remembered() {
    return Settings::get(settingsFile, "CurrentFile", "ZephiraFile");
}

// A folder in the test's own, so deep that "Home.trv" in it has a full path of the given
// length.
QString deepFolder(int length) {
    QString folder = QDir::currentPath();
    const int wanted = length - int(QStringLiteral("/Home.trv").size());
    while (folder.size() < wanted)
        folder += '/' + QString(std::min<qsizetype>(40, wanted - folder.size() - 1), 'd');
    QDir().mkpath(folder);
    return folder;
}

// Paths over 100 characters, and over 189, are kept whole by every file command.
class LongPathTest : public MainWindowTest, public testing::WithParamInterface<int> {};

TEST_P(LongPathTest, NewOpenAndSaveAsUseTheWholePath) {
    const QString folder = deepFolder(GetParam());
    const QString home = folder + "/Home.trv";
    const QString holiday = folder + "/Holiday.trv";
    ASSERT_EQ(home.size(), GetParam());
    // What a path cut to 100 characters names: a file of someone else's.
    const QString cut = home.left(100);
    ASSERT_FALSE(QFileInfo(cut).isDir()) << cut.toStdString();
    {
        QFile unrelated(cut);
        ASSERT_TRUE(unrelated.open(QIODevice::WriteOnly));
        unrelated.write("someone else's");
    }
    startWith({{"Lamp", "Lighting", "Attic"}});

    script().expectFile("Save Trovella File As ...", home);
    choose(Feq::FILESAVEAS);
    EXPECT_EQ(recordsOf(home).size(), 2u);
    EXPECT_TRUE(window->windowTitle().endsWith(" (" + home + ")"));
    EXPECT_EQ(remembered(), home);

    script().expectFile("Create a New Trovella File", holiday);
    choose(Feq::FILENEW);
    EXPECT_EQ(recordsOf(holiday).size(), 1u);
    EXPECT_EQ(recordsOf(home).size(), 2u) << "a new file never replaces another";
    EXPECT_TRUE(rows().isEmpty());

    script().expectFile("Open a Different Trovella File", home);
    choose(Feq::FILEOPEN);
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_TRUE(window->windowTitle().endsWith(" (" + home + ")"));

    // The file in use is told by its whole path and is never the target of a copy.
    script().expectFile("Save Trovella File As ...", home);
    script().expectMessage("Can't Copy Trovella File");
    choose(Feq::FILESAVEAS);
    EXPECT_EQ(script().lastMessage().text,
              home + " is the Trovella file in use and cannot be replaced.");
    EXPECT_EQ(bytesOf(cut), "someone else's");

    // The next start, from another folder, opens the same file.
    window.reset();
    QDir::setCurrent(folder);
    start();
    EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
    EXPECT_EQ(remembered(), home);
}

INSTANTIATE_TEST_SUITE_P(MainWindowTest, LongPathTest, testing::Values(120, 250),
                         [](const auto& paramInfo) {
                             return "PathOf" + std::to_string(paramInfo.param) + "Characters";
                         });
} // namespace
