/*
 * Opens an older .tps item file through File Open, answers the save dialog and the two windows of
 * its conversion in turn, and checks that the new file's items replace those shown before.
 */
#include "mainwindowfixture.h"
#include "tpsitemwriter.h"

#include <QDir>

namespace {
TEST_F(MainWindowTest, OpeningAnOlderItemFileConvertsItAndShowsTheNewFile) {
    ItemRecord header, globe;
    globe.title = QStringLiteral("Globe");
    globe.category = QStringLiteral("Maps");
    globe.room = QStringLiteral("Study");
    buildKeys(globe);
    itemTpsWriter({header, globe}).write("Old.tps", {});
    const QString converted = QDir::current().absoluteFilePath(QStringLiteral("Old.trv"));
    // The lamp belongs to the file in use beforehand, so its absence from the rows shows that the
    // window changed files.
    startWith({{"Lamp", "Lighting", "Attic"}});
    script().expectFile("Open a Different Trovella File", QStringLiteral("Old.tps"));
    script().expectFile("Save Converted File As ...", converted);
    script().expectWindow("Converting File from .TPS");
    script().expectMessage("File Converted");
    choose(Feq::FILEOPEN);
    EXPECT_TRUE(script().fileDialogs().at(0).text.contains(QStringLiteral("|*.tps|")));
    EXPECT_EQ(rows(), QStringList{"Globe (Study)"});
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Maps"}));
    EXPECT_TRUE(window->windowTitle().endsWith("(Old.trv)"));
}
} // namespace
