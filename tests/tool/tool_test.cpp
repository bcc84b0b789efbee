#include "damagedfile.h"
#include "fixture.h"
#include "numbereditems.h"
#include "otherprocess.h"
#include "runsql.h"
#include "tpsitemwriter.h"

#include "interchange/csvconversion.h"
#include "platform/stdtime.h"
#include "reports/printedoutputs.h"
#include "storage/backups.h"
#include "storage/documents.h"
#include "storage/itemfile.h"

#include <QDir>
#include <QFile>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

namespace {
struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// fileSizeLimit: no file of the tool grows beyond it, as on a full disk.
ToolRun tool(const QStringList& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
    QProcess p;
    if (fileSizeLimit != RLIM_INFINITY)
        p.setChildProcessModifier([fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(QStringLiteral(TROVELLA_TOOL), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// `count` items, then an old version, which no export shows.
void writeItems(const QString& name, int count) {
    writeNumberedItems(name, count + 1, [count](ItemRecord& r, int i) {
        if (i > count) {
            r.TITLE = QStringLiteral("Old version");
            r.DELETED = 1;
            return;
        }
        r.TITLE = QStringLiteral("Item \"%1\", with comma").arg(i - 1);
        r.VALUE = Amount::fromHundredths(12345 * (i - 1));
        r.SONGS = QStringLiteral("line one\r\nline two");
    });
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
        ReportCase{"5066", byTitle, {}},
        // Only the rooms asked for, by heir (all blank: item order), Alpha above the limit.
        ReportCase{"insurance",
                   {"Alpha", "Bravo"},
                   {"--rooms", "Attic,Cellar", "--limit", "15", "--as-many-as-fit", "--no-photos",
                    "--by-heir"}}),
    [](const testing::TestParamInfo<ReportCase>& paramInfo) {
        return std::string("report_") + paramInfo.param.name;
    });

// Where a word is first printed in the PDF, in points from the page's top left corner.
QPointF wordAt(const QString& pdf, const QString& word) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QRegularExpression at("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>" + word + "<");
    const QRegularExpressionMatch m = at.match(QString::fromUtf8(p.readAllStandardOutput()));
    EXPECT_TRUE(m.hasMatch()) << word.toStdString() << " in " << pdf.toStdString();
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// A photo path that is a pipe neither stops the insurance inventory nor goes unsaid: the
// PDF is written and the photo named on standard error, with or without the papers.
TEST_F(Tool, TheInsuranceInventoryNamesAPhotoItCannotPrint) {
    writeReportFixture("Home.trv");
    ASSERT_EQ(mkfifo("pipe.jpg", 0600), 0);
    runSql("Home.trv", "UPDATE item SET graphicfile = 'pipe.jpg' WHERE title LIKE 'Alpha%'");
    for (const QStringList& options : {QStringList{}, QStringList{"--photos-only"}}) {
        const ToolRun r =
            tool(QStringList{"report", "insurance", "Home.trv", "-o", "out.pdf"} + options);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Alpha: The photo ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("pipe.jpg could not be read.")) << r.err.toStdString();
        EXPECT_TRUE(pdfText("out.pdf").contains("Charlie"));
    }
}

TEST_F(Tool, LabelSheetsStartAtTheLabelToldAndMoveByTheOffsetToldOrKept) {
    writeReportFixture("Home.trv");
    QFile ini("offsets.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write("[LabelOffsets]\n5160=0.10,0.10\n");
    ini.close();
    ASSERT_EQ(tool({"report", "5160", "Home.trv", "-o", "plain.pdf"}).exitCode, 0);
    const QPointF plain = wordAt("plain.pdf", "Alpha");
    // Thousandths of an inch; 2802 x 1000 is a label of the sheet.
    const std::pair<QStringList, QPoint> cases[] = {
        {{"--start", "3"}, {2 * 2802, 0}},
        {{"--offset", "0.05,-0.02"}, {50, -20}},
        {{"--settings", "offsets.ini"}, {100, 100}},
        {{"--settings", "offsets.ini", "--offset", "0,0"}, {0, 0}},
        {{"--start", "4", "--offset", "-.1,0.5"}, {-100, 1000 + 500}},
    };
    for (const auto& [options, moved] : cases) {
        const ToolRun r =
            tool(QStringList{"report", "5160", "Home.trv", "-o", "out.pdf"} + options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QPointF by = wordAt("out.pdf", "Alpha") - plain;
        EXPECT_NEAR(by.x(), moved.x() * 0.072, 0.01) << options.join(' ').toStdString();
        EXPECT_NEAR(by.y(), moved.y() * 0.072, 0.01) << options.join(' ').toStdString();
    }
}

TEST_F(Tool, LabelOptionsOutOfRangeOrForAReportAreRefused) {
    writeReportFixture("Home.trv");
    const std::pair<QStringList, const char*> cases[] = {
        {{"5160", "--start", "0"},
         "--start 0 is no label of the sheet, which holds labels 1 to 30"},
        {{"5160", "--start", "31"}, "labels 1 to 30"},
        {{"5167", "--start", "81"}, "labels 1 to 80"},
        {{"5160", "--start", "two"}, "--start two is no label"},
        {{"5160", "--offset", "0.6,0"}, "--offset 0.6,0 is not X,Y in inches, each from -0.50"},
        {{"5160", "--offset", "0.05"}, "--offset 0.05 is not X,Y"},
        {{"5160", "--offset", "0.055,0"}, "in hundredths"},
        {{"title", "--start", "2"}, "report title: --start and --offset are for label sheets"},
        {{"title", "--offset", "0,0"}, "are for label sheets"},
    };
    for (const auto& [options, told] : cases) {
        const ToolRun r =
            tool(QStringList{"report"} + options + QStringList{"Home.trv", "-o", "out.pdf"});
        EXPECT_EQ(r.exitCode, 2) << options.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(told)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists("out.pdf"));
    }
    EXPECT_TRUE(tool({"--help"}).out.contains("[--start N] [--offset X,Y]"));
}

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

TEST_F(Tool, AnArchiveCarriesTheDocumentsAndATamperedOneIsRefused) {
    writeItems("Home.trv", 2);
    QFile photo("lamp.jpg");
    photo.open(QIODevice::WriteOnly);
    photo.write("JPEG lamp");
    photo.close();
    {
        ItemRecord r;
        ItemFile file(r);
        file.setName("Home.trv");
        file.open();
        ASSERT_EQ(Documents(file.file()).add({1, 2}, {"lamp.jpg"}), QString());
    }
    const ToolRun exported = tool({"export-archive", "Home.trv", "Home.zip"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const ToolRun imported = tool({"import-archive", "Home.zip", "Again.trv"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(tool({"check", "Again.trv"}).out.contains("live items: 2"));
    EXPECT_EQ(QDir("Again.files").entryList(QDir::Files).size(), 1);
    // The photo's bytes changed inside the archive, its check sum with them left as it was.
    QByteArray zip = contents("Home.zip");
    zip.replace("JPEG lamp", "JPEG lamb");
    QFile tampered("Tampered.zip");
    tampered.open(QIODevice::WriteOnly);
    tampered.write(zip);
    tampered.close();
    const ToolRun refused = tool({"import-archive", "Tampered.zip", "Other.trv"});
    EXPECT_EQ(refused.exitCode, 8);
    EXPECT_TRUE(refused.err.contains("documents/")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists("Other.trv"));
    EXPECT_TRUE(tool({"--help"}).out.simplified().contains("8 a document or an archive"));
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

TEST_F(Tool, ImportTpsConvertsAnOlderItemFileAndTellsWhatItRead) {
    ItemRecord header, lamp;
    lamp.TITLE = QStringLiteral("Lamp");
    TpsWriter::Options locked;
    locked.password = "pw";
    itemTpsWriter({header, lamp}).write("old.tps", locked);
    ToolRun run = tool({"import-tps", "old.tps"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("--password gives the owner password")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists("old.trv"));
    run = tool({"import-tps", "old.tps", "--password", "pw"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), "2 records were read from old.tps, 0 skipped.");
    EXPECT_EQ(tool({"import-tps", "old.tps", "--password", "pw"}).exitCode, 1);
    EXPECT_EQ(tool({"import-tps", "old.tps", "--password", "pw", "--force"}).exitCode, 0);
    EXPECT_EQ(tool({"import-tps", "old.tps", "new.tps"}).exitCode, 2);
    run = tool({"import-tps", TPS_FIXTURES_DIR "/table.tps", "table.trv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Its tables: UNNAMED (table 1).")) << run.err.toStdString();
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
    EXPECT_EQ(tool({"export-archive", "Home.trv", "Home.zip"}).exitCode, 0);
    const ToolRun archiveRefused = tool({"import-archive", "Home.zip", "Home.trv", "--force"});
    EXPECT_EQ(archiveRefused.exitCode, 1);
    EXPECT_TRUE(archiveRefused.err.contains("Locked")) << archiveRefused.err.toStdString();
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

void writeBigItems(const QString& name) {
    writeNumberedItems(name, 60, [](ItemRecord& r, int i) {
        r.TITLE = QStringLiteral("Item %1").arg(i - 1);
        r.CONTENTS = QString(1000, QLatin1Char('c'));
    });
}

struct FileState {
    const char* id;
    const char* name; // as the help calls it
    std::function<void(const QString&)> make;
    int exitCode;
    const char* says;
};

void PrintTo(const FileState& s, std::ostream* os) {
    *os << s.id;
}

class ToolFileStates : public TrovellaTestWithParam<FileState> {};

// Each command tells the state of an item file it cannot use, names the file, and exits
// with that state's code, whatever the command.
TEST_P(ToolFileStates, ExitAlikeInEveryCommand) {
    const FileState& state = GetParam();
    state.make("Home.trv");
    const QStringList commands[] = {{"check", "Home.trv"},
                                    {"export-csv", "Home.trv", "out.csv"},
                                    {"export-archive", "Home.trv", "out.zip"},
                                    {"report", "title", "Home.trv", "-o", "out.pdf"},
                                    {"restore", "Home.trv", "out.trv"}};
    for (const QStringList& command : commands) {
        const ToolRun r = tool(command);
        EXPECT_EQ(r.exitCode, state.exitCode) << command.first().toStdString();
        EXPECT_TRUE(r.err.contains("Home.trv")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(state.says)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists("out.csv"));
        EXPECT_FALSE(QFile::exists("out.pdf"));
        EXPECT_FALSE(QFile::exists("out.trv"));
        EXPECT_FALSE(QFile::exists("out.zip"));
    }
    // What the help says of the code.
    const QString help = tool({"--help"}).out.simplified();
    EXPECT_TRUE(help.contains(QStringLiteral("%1 %2").arg(state.exitCode).arg(state.name)))
        << help.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    States, ToolFileStates,
    testing::Values(FileState{"Missing", "cannot open the file", [](const QString&) {}, 3,
                              "File Not Found"},
                    FileState{"ForeignTrigger", "not an item file",
                              [](const QString& name) {
                                  writeItems(name, 3);
                                  runSql(name,
                                         "CREATE TRIGGER tr AFTER INSERT ON item BEGIN DELETE FROM "
                                         "item; END");
                              },
                              4, "not an item file"},
                    FileState{"Empty", "not an item file (an empty file too)",
                              [](const QString& name) {
                                  QFile f(name);
                                  f.open(QIODevice::WriteOnly);
                              },
                              4, "not an item file"},
                    FileState{"KeysDropped", "keys must be rebuilt",
                              [](const QString& name) {
                                  writeItems(name, 3);
                                  leaveKeysToRebuild(name);
                              },
                              5, "keys must be rebuilt"},
                    FileState{"Damaged", "damaged or no database at all",
                              [](const QString& name) {
                                  writeBigItems(name);
                                  damageTheItemTable(name);
                              },
                              6, "damaged"},
                    FileState{"Interrupted", "an interrupted change",
                              [](const QString& name) {
                                  writeBigItems(name);
                                  leaveAnInterruptedChange(name);
                              },
                              7, "trovella-tool recover Home.trv, rolls it back"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.id); });

TEST_F(Tool, RecoverRollsBackAnInterruptedChangeAndChecksTheFile) {
    writeBigItems("Home.trv");
    leaveAnInterruptedChange("Home.trv");
    const ToolRun recovered = tool({"recover", "Home.trv"});
    EXPECT_EQ(recovered.exitCode, 0) << recovered.err.toStdString();
    EXPECT_TRUE(recovered.out.startsWith("Home.trv: the interrupted change was rolled back\n"))
        << recovered.out.toStdString();
    EXPECT_TRUE(recovered.out.contains("live items: 60")) << recovered.out.toStdString();
    EXPECT_FALSE(QFile::exists("Home.trv-journal"));
    EXPECT_EQ(tool({"check", "Home.trv"}).exitCode, 0);
}

TEST_F(Tool, OptionsEndAtTwoDashesAndEveryCommandHasHelp) {
    writeItems("Home.trv", 2);
    ASSERT_EQ(tool({"export-csv", "Home.trv", "-dash.csv"}).exitCode, 2);
    ASSERT_EQ(tool({"export-csv", "--", "Home.trv", "-dash.csv"}).exitCode, 0);
    const ToolRun imported = tool({"import-csv", "--", "-dash.csv"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(tool({"check", "--", "-dash.TRV"}).exitCode, 0);
    ItemRecord header;
    itemTpsWriter({header}).write("-old.tps", {});
    const ToolRun converted = tool({"import-tps", "--", "-old.tps"});
    EXPECT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    EXPECT_TRUE(QFile::exists("-old.trv"));
    for (const char* command :
         {"check", "import-csv", "export-csv", "import-tps", "report", "recover", "backups",
          "restore", "export-archive", "import-archive"}) {
        const ToolRun help = tool({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_TRUE(help.out.startsWith("usage: trovella-tool")) << command;
    }
}

TEST_F(Tool, DefaultTargetsAreNamedFromTheFirstDotOfTheFileName) {
    QDir().mkdir("My.Items");
    writeItems("My.Items/Garage.trv", 1);
    writeItems("Home.trv", 1);
    const struct {
        QStringList args;
        const char* target;
    } cases[] = {{{"export-csv", "./Home.trv"}, "./Home.CSV"},
                 {{"export-csv", "My.Items/Garage.trv"}, "My.Items/Garage.CSV"},
                 {{"import-csv", "--", "./Home.CSV"}, "./Home.TRV"}};
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.target << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(c.target)) << c.target;
    }
    EXPECT_FALSE(QFile::exists(".CSV"));
    EXPECT_FALSE(QFile::exists("My.CSV"));
}

TEST_F(Tool, AnImportThatCutTextsSucceedsAndWarnsWithTheCount) {
    writeItems("Home.trv", 2);
    ASSERT_EQ(tool({"export-csv", "Home.trv", "Long.csv"}).exitCode, 0);
    QByteArray lines = contents("Long.csv");
    lines.replace("Item \"\"0\"\", with comma", QByteArray(120, 'a'));
    lines.replace("Item \"\"1\"\", with comma", QByteArray(101, 'b'));
    QFile csv("Long.csv");
    csv.open(QIODevice::WriteOnly);
    csv.write(lines);
    csv.close();
    const ToolRun r = tool({"import-csv", "Long.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Each title is in its derived key text too.
    EXPECT_TRUE(r.err.contains("Texts Cut: 4 texts were longer than their columns and were cut"))
        << r.err.toStdString();
    EXPECT_TRUE(tool({"check", "Long.TRV"}).out.contains("live items: 2"));
}

struct FailedConversion {
    const char* name;
    std::function<void()> prepare;
    QStringList args;
    rlim_t fileSizeLimit;
    int exitCode;
    QStringList says;
};

void PrintTo(const FailedConversion& c, std::ostream* os) {
    *os << c.name;
}

class ToolFailedConversions : public TrovellaTestWithParam<FailedConversion> {};

// A conversion that fails over an existing target leaves it byte for byte and nothing
// beside it, and says what failed and where.
TEST_P(ToolFailedConversions, LeaveTheTargetAsItWas) {
    const FailedConversion& c = GetParam();
    writeBigItems("Home.trv");
    ASSERT_EQ(tool({"export-csv", "Home.trv", "backup.csv"}).exitCode, 0);
    c.prepare();
    const QByteArray home = contents("Home.trv");
    const QByteArray backup = contents("backup.csv");
    const QStringList files = QDir().entryList(QDir::Files | QDir::Hidden);
    const ToolRun r = tool(c.args, c.fileSizeLimit);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    for (const QString& said : c.says)
        EXPECT_TRUE(r.err.contains(said)) << said.toStdString() << " in " << r.err.toStdString();
    EXPECT_EQ(contents("Home.trv"), home);
    EXPECT_EQ(contents("backup.csv"), backup);
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolFailedConversions,
    testing::Values(FailedConversion{"ImportOfAMalformedFile",
                                     [] {
                                         QFile bad("bad.csv");
                                         bad.open(QIODevice::WriteOnly);
                                         bad.write("\"Chair\",\"\",1\r\n");
                                     },
                                     {"import-csv", "bad.csv", "Home.trv", "--force"},
                                     RLIM_INFINITY,
                                     1,
                                     {"bad.csv", "Home.trv was left as it was"}},
                    FailedConversion{"ImportOnAFullDisk",
                                     [] {},
                                     {"import-csv", "backup.csv", "Home.trv", "--force"},
                                     64 * 1024,
                                     1,
                                     {"Home.trv"}},
                    FailedConversion{"ImportTpsOnAFullDisk",
                                     [] {
                                         std::vector<ItemRecord> items(61);
                                         for (std::size_t i = 1; i < items.size(); ++i) {
                                             items[i].TITLE = QStringLiteral("Item %1").arg(i);
                                             items[i].CONTENTS = QString(1000, QLatin1Char('c'));
                                         }
                                         itemTpsWriter(items).write("old.tps", {});
                                     },
                                     {"import-tps", "old.tps", "Home.trv", "--force"},
                                     64 * 1024,
                                     1,
                                     {"Home.trv"}},
                    FailedConversion{"ExportOnAFullDisk",
                                     [] { QFile::remove("Home.trv.csv"); },
                                     {"export-csv", "Home.trv", "backup.csv", "--force"},
                                     16 * 1024,
                                     1,
                                     {"backup.csv", "The disk is full"}},
                    FailedConversion{"ExportOfADamagedFile",
                                     [] { damageTheItemTable("Home.trv"); },
                                     {"export-csv", "Home.trv", "backup.csv", "--force"},
                                     RLIM_INFINITY,
                                     6,
                                     {"Home.trv is damaged: 0 records could be read",
                                      "backup.csv was not written"}},
                    FailedConversion{"ExportOfAFileDamagedInAKey",
                                     [] { damageAKeyPage("Home.trv"); },
                                     {"export-csv", "Home.trv", "backup.csv", "--force"},
                                     RLIM_INFINITY,
                                     6,
                                     {"Home.trv is damaged: 61 records could be read",
                                      "backup.csv was not written"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
} // namespace

namespace {
void backUpOnDay(const QString& name, int day) {
    const QDateTime at(QDate(2026, 12, 1).addDays(day), QTime(9, 30));
    StdTime::setNow([at] { return at; });
    ASSERT_TRUE(backUpItemFile(name));
}

TEST_F(Tool, ListsBackupsAndRestoresOneAsANewFile) {
    writeItems("Home.trv", 3);
    backUpOnDay("Home.trv", 1);
    backUpOnDay("Home.trv", 2);
    const std::vector<BackupCopy> copies = backupsOf("Home.trv");
    QFile damaged(copies[1].path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(8192, '\0'));
    damaged.close();
    const ToolRun listed = tool({"backups", "Home.trv"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << listed.out.toStdString();
    EXPECT_EQ(lines[1].simplified(), "2026-12-02 09:30 3 " +
                                         Amount::fromHundredths(37035).toCurrencyText() +
                                         " Home 2026-12-02 09-30.trv");
    EXPECT_EQ(lines[2].simplified(), "2026-12-03 09:30 damaged Home 2026-12-03 09-30.trv");

    const ToolRun restored = tool({"restore", copies[0].path, "New.trv"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(tool({"check", "New.trv"}).out.contains("live items: 3"));
    // An existing file is replaced only when forced, as the imports replace one.
    const ToolRun again = tool({"restore", copies[0].path, "New.trv"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("New.trv exists; --force replaces it"))
        << again.err.toStdString();
    EXPECT_EQ(tool({"restore", copies[0].path, "New.trv", "--force"}).exitCode, 0);
    EXPECT_EQ(tool({"restore", copies[1].path, "Other.trv"}).exitCode, 6);
    EXPECT_FALSE(QFile::exists("Other.trv"));
    const ToolRun none = tool({"backups", "Other.trv"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("Other.trv: no backups in")) << none.err.toStdString();
}
} // namespace
