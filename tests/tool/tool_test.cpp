#include "fixture.h"

#include "interchange/csvconversion.h"
#include "storage/itemfile.h"

#include <QFile>
#include <QProcess>
#include <sqlite3.h>

namespace {
struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

ToolRun tool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TROVELLA_TOOL), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

void writeItems(const QString& name, int count) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    createItemFile(file);
    file.open();
    for (int i = 0; i < count; ++i) {
        r.clear();
        r.TITLE = QStringLiteral("Item \"%1\", with comma").arg(i);
        r.VALUE = Amount::fromHundredths(12345 * i);
        r.SONGS = QStringLiteral("line one\r\nline two");
        buildKeys(r);
        file.add();
    }
    r.clear();
    r.TITLE = QStringLiteral("Old version");
    r.DELETED = 1;
    file.add();
    file.close();
}

QByteArray contents(const QString& name) {
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class Tool : public TrovellaTest {};

TEST_F(Tool, ItsConversionsAreTheDesktopProgramsOwn) {
    writeItems("Home.trv", 5);
    const ToolRun exported = tool({"export-csv", "Home.trv", "tool.csv"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    SOURCENAME = QStringLiteral("Home.trv");
    TARGETNAME = QStringLiteral("desktop.csv");
    script().expectWindow("Converting File");
    exportToCsv(OpenMode::Standard);
    EXPECT_EQ(contents("tool.csv"), contents("desktop.csv"));
    EXPECT_EQ(tool({"import-csv", "tool.csv"}).exitCode, 0);
    const ToolRun checked = tool({"check", "tool.TRV"});
    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_TRUE(checked.out.contains("live items: 5")) << checked.out.toStdString();
    EXPECT_TRUE(checked.out.contains("deleted versions and untitled records: 1"));
}

TEST_F(Tool, ReplacesATargetOnlyWhenForced) {
    writeItems("Home.trv", 1);
    QFile keep("Home.CSV");
    keep.open(QIODevice::WriteOnly);
    keep.write("mine");
    keep.close();
    const ToolRun refused = tool({"export-csv", "Home.trv"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("--force"));
    EXPECT_EQ(contents("Home.CSV"), QByteArray("mine"));
    EXPECT_EQ(tool({"export-csv", "Home.trv", "--force"}).exitCode, 0);
    EXPECT_TRUE(contents("Home.CSV").startsWith("\"\""));
}

TEST_F(Tool, CheckTellsGoodDamagedAndForeignFilesApart) {
    writeItems("Good.trv", 300);
    QFile::copy("Good.trv", "Damaged.trv");
    {
        // Scribble over a page in the middle of the table.
        QFile f("Damaged.trv");
        f.open(QIODevice::ReadWrite);
        f.seek(f.size() / 2);
        f.write(QByteArray(4096, '\x5a'));
    }
    sqlite3* db = nullptr;
    sqlite3_open("Other.db", &db);
    sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const struct {
        const char* file;
        int exitCode;
        const char* says;
    } cases[] = {{"Good.trv", 0, "live items: 300"},
                 {"Damaged.trv", 6, "damaged"},
                 {"Other.db", 4, "not an item file"},
                 {"Missing.trv", 3, "File Not Found"}};
    for (const auto& c : cases) {
        const ToolRun r = tool({"check", c.file});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.file << r.err.toStdString();
        EXPECT_TRUE((r.out + r.err).contains(c.says)) << c.file << r.err.toStdString();
        if (c.exitCode != 0)
            EXPECT_TRUE(r.err.contains(c.file)) << c.file;
    }
}

TEST_F(Tool, UsageErrorsAreClear) {
    const ToolRun unknown = tool({"export-csv", "a.trv", "--fast"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("unknown option --fast"));
    EXPECT_EQ(tool({"frobnicate"}).exitCode, 2);
    const ToolRun help = tool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("export-csv"));
    EXPECT_TRUE(tool({"--version"}).out.startsWith("trovella-tool "));
}
} // namespace
