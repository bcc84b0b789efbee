#include "fixture.h"
#include "otherprocess.h"

#include "interchange/csvconversion.h"
#include "reports/printedoutputs.h"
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

// Three items whose every sort field orders them differently.
void writeReportFixture(const QString& name) {
    struct Row {
        const char *title, *room, *category, *store, *warranty, *model, *insured, *brand, *date,
            *custom1, *custom2;
        int value;
    };
    const Row rows[] = {
        {"Alpha", "Cellar", "Books", "Zeta", "W2", "M3", "I1", "B3", "3", "c2", "d1", 3000},
        {"Bravo", "Attic", "Decor", "Alps", "W3", "M1", "I3", "B1", "1", "c3", "d2", 1000},
        {"Charlie", "Bedroom", "Art", "Main", "W1", "M2", "I2", "B2", "2", "c1", "d3", 2000},
    };
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    createItemFile(file);
    file.open();
    for (const Row& row : rows) {
        r.clear();
        r.TITLE = row.title;
        r.ARTIST = row.room;
        r.CATEGORY = row.category;
        r.RATING = row.store;
        r.COPYDATE = row.warranty;
        r.MEDIA = row.model;
        r.LABEL = row.insured;
        r.LOCATION = row.brand;
        r.LENDDATE = row.date;
        r.CUSTOM1 = row.custom1;
        r.CUSTOM2 = row.custom2;
        r.VALUE = Amount::fromHundredths(row.value);
        buildKeys(r);
        file.add();
    }
    file.close();
}

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct ReportCase {
    const char* name;
    QStringList order;
    QStringList extra;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolReports : public TrovellaTestWithParam<ReportCase> {};

TEST_P(ToolReports, GiveAPdfWithTheRowsInTheirOrder) {
    writeReportFixture("Home.trv");
    const ReportCase& c = GetParam();
    const ToolRun r = tool(QStringList{"report", c.name, "Home.trv", "-o", "out.pdf"} + c.extra);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = pdfText("out.pdf");
    qsizetype last = -1;
    for (const QString& title : c.order) {
        const qsizetype at = text.indexOf(title);
        EXPECT_GT(at, last) << c.name << ": " << title.toStdString() << " in\n"
                            << text.toStdString();
        last = at;
    }
}

const QStringList byTitle{"Alpha", "Bravo", "Charlie"};

INSTANTIATE_TEST_SUITE_P(
    Names, ToolReports,
    testing::Values(
        ReportCase{"title", byTitle, {}}, ReportCase{"room", {"Bravo", "Charlie", "Alpha"}, {}},
        ReportCase{"category", {"Charlie", "Alpha", "Bravo"}, {}},
        ReportCase{"store", {"Bravo", "Charlie", "Alpha"}, {}},
        ReportCase{"warranty", {"Charlie", "Alpha", "Bravo"}, {}},
        ReportCase{"model", {"Bravo", "Charlie", "Alpha"}, {}},
        ReportCase{"insured", {"Alpha", "Charlie", "Bravo"}, {}},
        ReportCase{"brand", {"Bravo", "Charlie", "Alpha"}, {}},
        ReportCase{"buydate", {"Bravo", "Charlie", "Alpha"}, {}},
        ReportCase{"custom1", {"Charlie", "Alpha", "Bravo"}, {}},
        ReportCase{"custom2", {"Alpha", "Bravo", "Charlie"}, {}},
        ReportCase{"value", {"Bravo", "Charlie", "Alpha"}, {}}, ReportCase{"list", byTitle, {}},
        ReportCase{"full", byTitle, {}}, ReportCase{"description", byTitle, {}},
        ReportCase{
            "custom", {"Bravo", "Charlie", "Alpha"}, {"--fields", "Item,Room", "--sort", "Room"}},
        ReportCase{"5160", byTitle, {}}, ReportCase{"5198", byTitle, {}},
        ReportCase{"5371", byTitle, {}}, ReportCase{"5196", byTitle, {}},
        ReportCase{"5315", byTitle, {}}, ReportCase{"5167", byTitle, {}},
        ReportCase{"5066", byTitle, {}}),
    [](const testing::TestParamInfo<ReportCase>& info) {
        return std::string("report_") + info.param.name;
    });

TEST_F(Tool, ReportsUseTheCaptionsOfTheSettingsFileGiven) {
    writeReportFixture("Home.trv");
    QFile ini("names.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write("[field3]\nf3=Chamber\n");
    ini.close();
    const ToolRun r =
        tool({"report", "room", "Home.trv", "-o", "out.pdf", "--settings", "names.ini"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(pdfText("out.pdf").contains("Chamber"));
}

TEST_F(Tool, AReportOfAMissingFileOrUnknownNameSaysSo) {
    const ToolRun missing = tool({"report", "title", "Nowhere.trv", "-o", "out.pdf"});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(missing.err.contains("Nowhere.trv"));
    writeReportFixture("Home.trv");
    const ToolRun unknown = tool({"report", "glossy", "Home.trv", "-o", "out.pdf"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("no report named glossy"));
    EXPECT_FALSE(QFile::exists("out.pdf"));
}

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
        if (c.exitCode != 0) {
            EXPECT_TRUE(r.err.contains(c.file)) << c.file;
        }
    }
}

TEST_F(Tool, ReadsAFileTheProgramHasOpenAndNeverWritesIt) {
    writeItems("Home.trv", 2);
    ASSERT_EQ(tool({"export-csv", "Home.trv", "copy.csv"}).exitCode, 0);
    OtherProcess program("Home.trv");
    ASSERT_EQ(program.openResult(), 0);
    EXPECT_EQ(tool({"check", "Home.trv"}).exitCode, 0);
    EXPECT_EQ(tool({"export-csv", "Home.trv", "again.csv"}).exitCode, 0);
    const ToolRun refused = tool({"import-csv", "copy.csv", "Home.trv", "--force"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("Locked")) << refused.err.toStdString();
    program.kill();
    EXPECT_EQ(tool({"check", "Home.trv"}).out.contains("live items: 2"), true);
}

TEST_F(Tool, HelpNamesEveryReportAndLabelSheet) {
    const QString help = tool({"--help"}).out;
    const qsizetype from = help.indexOf("Reports: ");
    ASSERT_GE(from, 0) << help.toStdString();
    QString paragraph = help.mid(from, help.indexOf('.', from) - from);
    for (const QString& line : paragraph.split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
    paragraph.replace(", and the label sheets", "").remove("Reports:");
    QStringList named = paragraph.simplified().split(' ');
    QStringList outputs;
    for (const PrintedOutput& output : printedOutputs())
        outputs << output.toolName;
    named.sort();
    outputs.sort();
    EXPECT_EQ(named, outputs);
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
