/*
 * Runs the command-line tool as a child process and judges each run by its exit code, its two
 * output streams and the files it leaves. The fixture writers make item files, backups, archives
 * and older-format tables under relative names, so the test and its child must share one working
 * directory. A test then calls tool() and reads the results back through contents(), pdfText(),
 * wordAt() or a further run of the tool. Files made by one step are often the input of the next,
 * so the order of runs within a test matters. Suites with parameters repeat one check over
 * reports, file states, damaged documents and failed conversions.
 */
#include "damagedfile.h"
#include "decodedcodes.h"
#include "fixture.h"
#include "numbereditems.h"
#include "otherprocess.h"
#include "runsql.h"
#include "succeeded.h"
#include "tpsitemwriter.h"

#include "interchange/csvconversion.h"
#include "interchange/storedzip.h"
#include "platform/stdtime.h"
#include "reports/printedoutputs.h"
#include "reports/reportdeclarations.h"
#include "storage/backups.h"
#include "storage/documents.h"
#include "storage/itemfile.h"
#include "tps/tpsfile.h"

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
#include <unistd.h>

namespace {
// What one run gave. The two streams are kept apart because the tests check where a message went:
// results are looked for in out, refusals and failures in err.
struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// fileSizeLimit: no file of the tool grows beyond it, as on a full disk.
ToolRun tool(const QStringList& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
    // Starts the tool, waits up to a minute for it to end and hands back what it printed. The
    // arguments go as a list with no shell between, so values such as "4 Elm Street\nSpringfield"
    // or names that begin with a dash arrive unchanged.
    QProcess p;
    // The modifier runs in the child after the fork and before the tool is loaded, so the limit
    // binds the tool and leaves the test process free to write what it likes.
    if (fileSizeLimit != RLIM_INFINITY)
        p.setChildProcessModifier([fileSizeLimit] {
            // Writing past the limit raises SIGXFSZ, which would kill the tool by default. An
            // ignored signal stays ignored when the tool's program is loaded, so its write fails
            // with an error instead, and its own handling of a full disk is what gets tested.
            std::signal(SIGXFSZ, SIG_IGN);
            // The soft and the hard limit are the same, so that the tool cannot simply raise the
            // soft one. The limit counts bytes of each file, not of all together: with 16 * 1024
            // several files may be written, but none beyond 16384 bytes.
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
    // Asks for one record more than count and turns the last into the old version.
    // writeItems("Home.trv", 5) thus gives five live items and one deleted record, which is what
    // check is later expected to report.
    writeNumberedItems(name, count + 1, [count](ItemRecord& r, int i) {
        if (i > count) {
            r.title = QStringLiteral("Old version");
            r.deleted = 1;
            return;
        }
        // The quotes and the comma make a CSV export quote the title and double its quotes. The
        // number in the title starts at 0 while i starts at 1, so the first item is Item "0".
        r.title = QStringLiteral("Item \"%1\", with comma").arg(i - 1);
        // The values are 0.00, 123.45, 246.90 and so on. Three items add up to 370.35, the total
        // that the backups test expects to see listed as fromHundredths(37035).
        r.value = Amount::fromHundredths(12345 * (i - 1));
        r.description = QStringLiteral("line one\r\nline two");
    });
}

// The raw bytes of a file, for comparing before and after a run. A file that cannot be opened
// gives an empty array, just as an empty file does, so tests that care about existence ask
// QFile::exists as well.
QByteArray contents(const QString& name) {
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class Tool : public TrovellaTest {};

// Three items whose every sort field orders them differently.
void writeReportFixture(const QString& name) {
    // The text columns stand in the order in which they are copied below. The value is in
    // hundredths, so 3000 is an amount of 30.00.
    struct Row {
        const char *title, *room, *category, *store, *warranty, *model, *insured, *brand, *date,
            *custom1, *custom2;
        int value;
    };
    // The rows are added in title order. A report that ignored its sort field would print Alpha,
    // Bravo, Charlie and fail its case, save for custom2, whose values d1 to d3 follow the titles.
    // By room, for example, Attic, Bedroom, Cellar gives Bravo, Charlie, Alpha.
    const Row rows[] = {
        {"Alpha", "Cellar", "Books", "Zeta", "W2", "M3", "I1", "B3", "3", "c2", "d1", 3000},
        {"Bravo", "Attic", "Decor", "Alps", "W3", "M1", "I3", "B1", "1", "c3", "d2", 1000},
        {"Charlie", "Bedroom", "Art", "Main", "W1", "M2", "I2", "B2", "2", "c1", "d3", 2000},
    };
    // The file object is bound to this one record: each round fills r, and file.add() stores what
    // r then holds. The record is declared first so that it outlives the file that refers to it.
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    for (const Row& row : rows) {
        // Empties the shared record, so that nothing of the row before is carried into the next
        // one through a field this loop does not set.
        r.clear();
        r.title = row.title;
        r.room = row.room;
        r.category = row.category;
        r.store = row.store;
        r.warranty = row.warranty;
        r.model = row.model;
        r.insured = row.insured;
        r.brand = row.brand;
        r.buyDate = row.date;
        r.custom1 = row.custom1;
        r.custom2 = row.custom2;
        r.value = Amount::fromHundredths(row.value);
        // The keys are built from the record as it stands, so this comes after the last field is
        // set and before the record is added.
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
    }
    file.close();
}

// The text of a PDF laid out as on the page, written by pdftotext to its standard output, which
// the final "-" asks for. When there is no PDF to read, the result is empty. A check that some
// word is absent would then pass by itself, so the tests pair it with a check that another word is
// present.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One report to print: its name on the command line, the titles in the order they must appear, and
// the options the report needs beyond the file and the target.
struct ReportCase {
    const char* name;
    QStringList order;
    QStringList extra;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of ReportCase.
// With it a failing case is shown by its name rather than as a dump of the struct's bytes.
void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolReports : public TrovellaTestWithParam<ReportCase> {};

// Prints each report from the same three items and walks through the expected titles, asking that
// each one is first found further on in the text than the one before it.
TEST_P(ToolReports, GiveAPdfWithTheRowsInTheirOrder) {
    writeReportFixture("Home.trv");
    const ReportCase& c = GetParam();
    const ToolRun r = tool(QStringList{"report", c.name, "Home.trv", "-o", "out.pdf"} + c.extra);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = pdfText("out.pdf");
    // Starting at -1 lets a title stand at position 0 and still catches a missing one: indexOf
    // then gives -1, which is not greater than -1.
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
        // GoogleTest takes letters, digits and underscores in these names and wants each to be
        // unique. A report whose name has a dash, such as 5160-qr, could therefore not join the
        // list without its dash being replaced here.
        return std::string("report_") + paramInfo.param.name;
    });

// Where a word is first printed in the PDF, in points from the page's top left corner.
QPointF wordAt(const QString& pdf, const QString& word) {
    // With -bbox, pdftotext lists each word with the corners of its box as attributes. The first
    // word that matches is taken, so a word that is printed several times is measured at its first
    // place in that listing.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // The word is put into the pattern as it is, so it must hold no characters with a meaning in
    // regular expressions. The > and < around it ask for the whole word, and [^>]* passes over the
    // attributes that follow yMin.
    const QRegularExpression at("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>" + word + "<");
    const QRegularExpressionMatch m = at.match(QString::fromUtf8(p.readAllStandardOutput()));
    // A word that is not found is reported here, but the method goes on: the empty captures turn
    // into 0, and the caller gets the point (0, 0).
    EXPECT_TRUE(m.hasMatch()) << word.toStdString() << " in " << pdf.toStdString();
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// A photo path that is a pipe neither stops the insurance inventory nor goes unsaid: the
// PDF is written and the photo named on standard error, with or without the papers.
TEST_F(Tool, TheInsuranceInventoryNamesAPhotoItCannotPrint) {
    writeReportFixture("Home.trv");
    // Opening a pipe for reading waits until something opens it for writing, which nothing here
    // does. A tool that opened the photo without looking at what kind of file it is would hang
    // until the wait in tool() runs out.
    ASSERT_EQ(mkfifo("pipe.jpg", 0600), 0);
    runSql("Home.trv", "UPDATE item SET graphicfile = 'pipe.jpg' WHERE title LIKE 'Alpha%'");
    for (const QStringList& options : {QStringList{}, QStringList{"--photos-only"}}) {
        const ToolRun r =
            tool(QStringList{"report", "insurance", "Home.trv", "-o", "out.pdf"} + options);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Alpha: The photo ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("pipe.jpg could not be read.")) << r.err.toStdString();
        // Charlie comes after Alpha in the inventory, so finding it shows that printing went on
        // past the photo that could not be read.
        EXPECT_TRUE(pdfText("out.pdf").contains("Charlie"));
    }
}

TEST_F(Tool, LabelSheetsStartAtTheLabelToldAndMoveByTheOffsetToldOrKept) {
    writeReportFixture("Home.trv");
    QFile ini("offsets.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write("[LabelOffsets]\n5160=0.10,0.10\n");
    ini.close();
    // A sheet without options is the baseline. The test compares distances from it, so it need not
    // know where on a label the title is printed.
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
    // Start 3 is two labels to the right in the first row, start 4 the first label of the second
    // row, hence no move across and 1000 down. An offset on the command line wins over the one in
    // the settings file, which is why 0,0 gives no move at all in the fourth case.
    for (const auto& [options, moved] : cases) {
        const ToolRun r =
            tool(QStringList{"report", "5160", "Home.trv", "-o", "out.pdf"} + options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QPointF by = wordAt("out.pdf", "Alpha") - plain;
        // A point is 1/72 inch, so a thousandth of an inch is 0.072 points. An offset of 0.05 inch
        // is 50 thousandths and must move the word by 3.6 points; start 4 with 0.5 down gives 1500
        // thousandths, or 108 points.
        EXPECT_NEAR(by.x(), moved.x() * 0.072, 0.01) << options.join(' ').toStdString();
        EXPECT_NEAR(by.y(), moved.y() * 0.072, 0.01) << options.join(' ').toStdString();
    }
}

TEST_F(Tool, LabelOptionsOutOfRangeOrForAReportAreRefused) {
    writeReportFixture("Home.trv");
    // The offsets fail at different checks. 0.6 is beyond the range allowed for a number, 0.055 is
    // not a whole hundredth, and -0.50,-0.50 is in range but would push labels off this sheet. In
    // that last case the message gives the largest offset in the same direction that still fits,
    // worked out for each axis by itself.
    const std::pair<QStringList, const char*> cases[] = {
        {{"5160", "--start", "0"},
         "--start 0 is no label of the sheet, which holds labels 1 to 30"},
        {{"5160", "--start", "31"}, "labels 1 to 30"},
        {{"5167", "--start", "81"}, "labels 1 to 80"},
        {{"5160", "--start", "two"}, "--start two is no label"},
        {{"5160", "--offset", "0.6,0"}, "--offset 0.6,0 is not X,Y in inches, each from -0.50"},
        {{"5160", "--offset", "0.05"}, "--offset 0.05 is not X,Y"},
        {{"5160", "--offset", "0.055,0"}, "in hundredths"},
        {{"5160", "--offset", "-0.50,-0.50"},
         "report 5160: --offset -0.50,-0.50 moves labels off the page; the largest offset that "
         "keeps every label on it is -0.18,-0.50"},
        {{"5196", "--offset", "0.5,0"},
         "the largest offset that keeps every label on it is 0.12,0.00"},
        {{"title", "--start", "2"}, "report title: --start and --offset are for label sheets"},
        {{"title", "--offset", "0,0"}, "are for label sheets"},
    };
    for (const auto& [options, told] : cases) {
        const ToolRun r =
            tool(QStringList{"report"} + options + QStringList{"Home.trv", "-o", "out.pdf"});
        // Exit code 2 stands for a command line that cannot be carried out as given. The target
        // must not exist afterwards, so the options have to be judged before the PDF is opened for
        // writing.
        EXPECT_EQ(r.exitCode, 2) << options.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(told)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists("out.pdf"));
    }
    EXPECT_TRUE(tool({"--help"}).out.contains("[--start N] [--offset X,Y]"));
}

// Items numbered 1 to 4: Alpha and Charlie in the Attic, Bravo in the Cellar, Delta in the Den.
void writeNumberedFixture(const QString& name) {
    // The lists are indexed from 0 and i counts from 1, so item 1 is Alpha in the Attic and item 4
    // Delta in the Den. The tests that ask for TRV-1 or TRV-3 rely on this order.
    writeNumberedItems(name, 4, [](ItemRecord& r, int i) {
        r.title = QStringList{"Alpha", "Bravo", "Charlie", "Delta"}[i - 1];
        r.room = QStringList{"Attic", "Cellar", "Attic", "Den"}[i - 1];
        // Item numbers are kept by the two creation stamps, as the itemnumbers table shows. One
        // day with the times 1 to 4 gives each item a stamp of its own.
        r.createdDate = 81000;
        r.createdTime = i;
    });
}

TEST_F(Tool, LabelSheetsPrintForOneRoomOrTheItemsNumbered) {
    writeNumberedFixture("Home.trv");
    // A room is found whatever its letter case, and an item number may be given with or without
    // TRV-, even mixed in one list. The list "TRV-4,2" also shows that the numbers need not be in
    // rising order.
    const std::pair<QStringList, QStringList> cases[] = {
        {{"5160"}, {"Alpha", "Bravo", "Charlie", "Delta"}},
        {{"5160", "--rooms", "attic"}, {"Alpha", "Charlie"}},
        {{"22805", "--items", "TRV-4,2"}, {"Bravo", "Delta"}},
        {{"DK-11204", "--items", "3"}, {"Charlie"}},
    };
    for (const auto& [options, printed] : cases) {
        const ToolRun r =
            tool(QStringList{"report"} + options + QStringList{"Home.trv", "-o", "out.pdf"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString text = pdfText("out.pdf");
        // Each of the four titles is checked both ways: printed when it was chosen and absent when
        // it was not.
        for (const QString title : {"Alpha", "Bravo", "Charlie", "Delta"})
            EXPECT_EQ(text.contains(title), printed.contains(title))
                << title.toStdString() << " " << options.join(' ').toStdString();
    }
}

TEST_F(Tool, AQrSheetsCodesReadAsTheNumbersOfItsItems) {
    writeNumberedFixture("Home.trv");
    const ToolRun r = tool({"report", "5160-qr", "Home.trv", "--rooms", "Attic", "-o", "out.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const std::vector<QRectF> labels = sheetLabels(LabelStock::Avery5160);
    // Two items are in the Attic, so the third label is looked at as well. It must decode to an
    // empty text, which shows that the sheet ends after Charlie.
    const QStringList codes = decodedCodesOfPdf("out.pdf", {labels[0], labels[1], labels[2]});
    // In title order: Alpha, then Charlie.
    EXPECT_EQ(codes, (QStringList{"TRV-1", "TRV-3", ""}));
    EXPECT_TRUE(pdfText("out.pdf").contains("TRV-3"));
}

TEST_F(Tool, ABoxLabelListsTheItemsOfTheRoomAndCodesAllTheirNumbers) {
    // The room holds items 1 and 3. Both numbers belong in a single code, parted by a space, on
    // the one label that is printed.
    writeNumberedFixture("Home.trv");
    const ToolRun r = tool({"report", "box", "Home.trv", "--stock", "22805", "--rooms", "Attic",
                            "--start", "2", "-o", "out.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const std::vector<QRectF> labels = sheetLabels(LabelStock::AssetTag22805);
    // Start 2 leaves the first label of the sheet empty, so the first area must decode to nothing
    // and the second to the numbers of the whole box.
    EXPECT_EQ(decodedCodesOfPdf("out.pdf", {labels[0], labels[1]}),
              (QStringList{"", "TRV-1 TRV-3"}));
    const QString text = pdfText("out.pdf");
    EXPECT_TRUE(text.contains("Alpha") && text.contains("Charlie")) << text.toStdString();
    EXPECT_FALSE(text.contains("Bravo"));
}

TEST_F(Tool, ItemChoicesThatNameNoItemOrDoNotFitAreRefused) {
    writeNumberedFixture("Home.trv");
    // The refusals cover a choice that finds nothing, choices that contradict each other, options
    // given to a report that has no use for them, and a box label that lacks its stock or its
    // contents. A -qr name is a way of printing a sheet and not a stock, so --stock refuses it.
    const std::pair<QStringList, const char*> cases[] = {
        {{"5160", "--items", "9"}, "report 5160: no item has the number 9"},
        {{"5160", "--items", "TRV-x"}, "no item has the number TRV-x"},
        {{"5160", "--rooms", "Attic,Den"}, "report 5160: a label sheet takes one room"},
        {{"5160", "--rooms", "Attic", "--items", "1"}, "--items and --rooms cannot both be given"},
        {{"title", "--items", "1"}, "report title: --items is for label sheets"},
        {{"title-qr"}, "no report named title-qr"},
        {{"5160", "--rooms", "Garage"}, "no item is in a room named Garage"},
        {{"box", "--stock", "5160"}, "report box: --rooms ROOM or --items N,N,... names what"},
        {{"box", "--rooms", "Attic"}, "report box: --stock names the label stock it is printed"},
        {{"box", "--stock", "5160-qr", "--items", "1"}, "--stock names the label stock"},
        {{"box", "--stock", "5160", "--rooms", "Attic", "--start", "31"}, "labels 1 to 30"},
        {{"title", "--stock", "5160"}, "report title: --stock is for the box label"},
    };
    for (const auto& [options, told] : cases) {
        const ToolRun r =
            tool(QStringList{"report"} + options + QStringList{"Home.trv", "-o", "out.pdf"});
        EXPECT_EQ(r.exitCode, 2) << options.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(told)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists("out.pdf"));
    }
}

TEST_F(Tool, ACalibrationPageIsPrintedWithoutAnItemFile) {
    QFile ini("offsets.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write("[LabelOffsets]\n5160=0.10,0.10\n");
    ini.close();
    // The signs follow the page: a positive X is to the right and a positive Y is down, so
    // 0.05,-0.02 is told as right and up. Without an offset the page says that nothing was moved.
    const std::pair<QStringList, const char*> printed[] = {
        {{"5160"}, "Labels not moved"},
        {{"5160", "--offset", "0.05,-0.02"}, "Labels moved 0.05\" right and 0.02\" up"},
        {{"5160", "--settings", "offsets.ini"}, "Labels moved 0.10\" right and 0.10\" down"},
        {{"5066"}, "Calibration Page: File Folder Labels (.5\" x 3\")"},
    };
    for (const auto& [options, told] : printed) {
        // Takes away the page of the round before. Otherwise a run that ended with 0 but wrote
        // nothing would be judged by the old file.
        QFile::remove("cal.pdf");
        const ToolRun r =
            tool(QStringList{"report", "calibration"} + options + QStringList{"-o", "cal.pdf"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(pdfText("cal.pdf").contains(told)) << options.join(' ').toStdString();
    }
    // The calibration page is for label stocks, so a report name is refused, and so is a first
    // label to start at. The offset is held to the same limits as on a sheet of labels: -0.5
    // across is cut back to -0.18 in the advice, while the zero stays.
    const std::pair<QStringList, const char*> refused[] = {
        {{"title"}, "report calibration: no label stock named title"},
        {{"5160", "--start", "2"}, "report calibration: --start is for label sheets"},
        {{"5160", "--offset", "-0.5,0"},
         "the largest offset that keeps every label on it is -0.18,0.00"},
    };
    for (const auto& [options, told] : refused) {
        const ToolRun r =
            tool(QStringList{"report", "calibration"} + options + QStringList{"-o", "out.pdf"});
        EXPECT_EQ(r.exitCode, 2) << options.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(told)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists("out.pdf"));
    }
    EXPECT_TRUE(tool({"--help"}).out.contains("report calibration STOCK -o OUT.pdf"));
}

TEST_F(Tool, ReportOptionsThatWouldPrintNothingUsefulAreRefusedWithWhatToDo) {
    writeReportFixture("Home.trv");
    // Each message tells how to get further: it lists the rooms there are, gives an example of
    // --fields, or names the limit that is not an amount.
    const std::pair<QStringList, const char*> cases[] = {
        {{"insurance", "--rooms", "Attic,Nowhere"},
         "report insurance: no item is in a room named Nowhere; the rooms are Attic, Bedroom, "
         "Cellar"},
        {{"custom", "--sort", "Room"},
         "report custom: --fields names the fields to print, such as --fields Item,Room; "
         "without it the report prints only a rule under each item"},
        {{"custom", "--fields", "Item", "--sort", "Value", "--from", "cheap"},
         "The range limit \"cheap\" is not an amount"},
    };
    for (const auto& [options, told] : cases) {
        const ToolRun r =
            tool(QStringList{"report"} + options + QStringList{"Home.trv", "-o", "out.pdf"});
        EXPECT_EQ(r.exitCode, 2) << options.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(told)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists("out.pdf"));
    }
    // A room in other letter case is the same room; a limit of zero is printed as such.
    const ToolRun r = tool({"report", "insurance", "Home.trv", "-o", "out.pdf", "--rooms", "attic",
                            "--limit", "0", "--no-photos"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(pdfText("out.pdf").contains("Items Valued above $0.00"));
}

TEST_F(Tool, HouseholdPrintsAndSetsTheDetailsButNotOfAFileTheProgramHasOpen) {
    writeReportFixture("Home.trv");
    // The five details are printed even when they are empty, each with the space after its colon.
    // Leaving out that space would break the comparison.
    const QString blank = "owner: \naddress: \ninsurer: \npolicy: \nagent-phone: \n";
    EXPECT_EQ(tool({"household", "Home.trv"}).out, blank);
    const ToolRun set = tool({"household", "Home.trv", "--owner", "Ann Lee", "--address",
                              "4 Elm Street\nSpringfield", "--policy", "HO-123"});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // The second line of the address is indented by nine spaces, the width of "address: ", so that
    // it stands under the first.
    const QString details = "owner: Ann Lee\naddress: 4 Elm Street\n         Springfield\n"
                            "insurer: \npolicy: HO-123\nagent-phone: \n";
    EXPECT_EQ(set.out, details);
    // Only the details given change.
    const ToolRun again = tool({"household", "Home.trv", "--insurer", "Mutual"});
    // The expected text is the earlier one with the insurer filled in. Comparing the whole output
    // shows that the owner, the address and the policy were kept.
    EXPECT_EQ(again.out, QString(details).replace("insurer: ", "insurer: Mutual"));
    ASSERT_EQ(tool({"report", "insurance", "Home.trv", "-o", "out.pdf", "--no-photos"}).exitCode,
              0);
    EXPECT_TRUE(pdfText("out.pdf").contains("Ann Lee"));
    // Another process opens the file as a running program would. openResult() must be 0 before
    // going on, or the refusal below would prove nothing.
    OtherProcess program("Home.trv");
    ASSERT_EQ(program.openResult(), 0);
    const ToolRun refused = tool({"household", "Home.trv", "--owner", "Somebody"});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains("Locked")) << refused.err.toStdString();
    // Reading is still allowed while the file is open elsewhere, and the owner is the one set
    // before, so the refused command changed nothing of it.
    EXPECT_TRUE(tool({"household", "Home.trv"}).out.startsWith("owner: Ann Lee\n"));
    program.kill();
    // The option differs from a real one by a single letter. It must be refused and not taken for
    // --owner.
    const ToolRun wrong = tool({"household", "Home.trv", "--owners", "X"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("household: unknown option --owners"));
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
    // The two mistakes end differently: a file that cannot be opened gives 3, a report that does
    // not exist gives 2.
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
    // The desktop conversion shows a window, so the script has to be told to expect it before
    // exportToCsv is called.
    script().expectWindow("Converting File");
    ASSERT_TRUE(exportToCsv({QStringLiteral("Home.trv"), QStringLiteral("desktop.csv")}));
    EXPECT_EQ(contents("tool.csv"), contents("desktop.csv"));
    // No target is given, so it is named after the source with .TRV in upper case: tool.csv
    // becomes tool.TRV, the file that check reads next.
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
        // The inner block ends the life of the file object, so the test no longer holds Home.trv
        // when the tool is started on it.
        ItemRecord r;
        ItemFile file(r);
        file.setName("Home.trv");
        EXPECT_TRUE(succeeded(file.open()));
        // add() answers with the text of what went wrong, so an empty string is success. One photo
        // is attached to both items 1 and 2.
        ASSERT_EQ(Documents(file.file()).add({1, 2}, {"lamp.jpg"}), QString());
    }
    const ToolRun exported = tool({"export-archive", "Home.trv", "Home.zip"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const ToolRun imported = tool({"import-archive", "Home.zip", "Again.trv"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(tool({"check", "Again.trv"}).out.contains("live items: 2"));
    // Two items share the photo, yet the folder of documents holds a single file for it after the
    // import.
    EXPECT_EQ(QDir("Again.files").entryList(QDir::Files).size(), 1);
    // The photo's bytes changed inside the archive, its check sum with them left as it was.
    QByteArray zip = contents("Home.zip");
    // The photo lies uncompressed in the archive, so its bytes can be found and replaced. The new
    // text has the same length, which keeps the sizes and offsets of the archive right and leaves
    // the check sum as the thing that disagrees.
    zip.replace("JPEG lamp", "JPEG lamb");
    QFile tampered("Tampered.zip");
    tampered.open(QIODevice::WriteOnly);
    tampered.write(zip);
    tampered.close();
    const ToolRun refused = tool({"import-archive", "Tampered.zip", "Other.trv"});
    EXPECT_EQ(refused.exitCode, 8);
    EXPECT_TRUE(refused.err.contains("documents/")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists("Other.trv"));
    // The help is wrapped into lines; simplified() joins them with single spaces, so the phrase is
    // found wherever the line breaks fall.
    EXPECT_TRUE(tool({"--help"}).out.simplified().contains("8 a document or an archive"));
}

namespace {
// One way of spoiling the stored documents: the name used for the test, the action, which is given
// the paths of both stored files, and a part of the message that must follow.
struct DocumentDamage {
    const char* name;
    void (*damage)(const QString& lamp, const QString& receipt);
    const char* says;
};

void PrintTo(const DocumentDamage& d, std::ostream* os) {
    *os << d.name;
}

class ToolDocumentDamage : public TrovellaTestWithParam<DocumentDamage> {};

// check tells a stored document that is not what was added as export-archive tells it,
// with the same exit code, naming the documents.
TEST_P(ToolDocumentDamage, IsToldByCheckAsByTheArchive) {
    writeItems("Home.trv", 2);
    for (const char* name : {"lamp.jpg", "receipt.pdf"}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content includes the file's name, so the two documents differ in their bytes and
        // therefore in the hash under which each is looked up.
        f.write(QByteArray("bytes of ") + name);
    }
    std::vector<Document> added;
    {
        ItemRecord r;
        ItemFile file(r);
        file.setName("Home.trv");
        EXPECT_TRUE(succeeded(file.open()));
        ASSERT_EQ(Documents(file.file()).add({1, 2}, {"lamp.jpg", "receipt.pdf"}, &added),
                  QString());
    }
    // The file has to pass while its documents are untouched. Only then does the code 8 further
    // down come from the damage.
    ASSERT_EQ(tool({"check", "Home.trv"}).exitCode, 0);
    // The added documents come back in the order they were given, so index 0 is the lamp and index
    // 1 the receipt. storedFileOf turns a hash into the path of the stored copy.
    GetParam().damage(storedFileOf("Home.trv", added[0].hash),
                      storedFileOf("Home.trv", added[1].hash));
    const ToolRun checked = tool({"check", "Home.trv"});
    EXPECT_EQ(checked.exitCode, 8) << checked.err.toStdString();
    EXPECT_TRUE(checked.err.contains(GetParam().says)) << checked.err.toStdString();
    EXPECT_FALSE(checked.out.contains("whole")) << checked.out.toStdString();
    EXPECT_EQ(tool({"export-archive", "Home.trv", "Home.zip"}).exitCode, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ToolDocumentDamage,
    testing::Values(DocumentDamage{"Missing",
                                   [](const QString& lamp, const QString&) { QFile::remove(lamp); },
                                   "\"lamp.jpg\" is missing"},
                    DocumentDamage{"Changed",
                                   [](const QString& lamp, const QString&) {
                                       // Opening for writing cuts the file to nothing first, so
                                       // the new text replaces the old content entirely while the
                                       // name stays.
                                       QFile f(lamp);
                                       f.open(QIODevice::WriteOnly);
                                       f.write("something else");
                                   },
                                   "\"lamp.jpg\" has changed"},
                    DocumentDamage{"Replaced",
                                   [](const QString& lamp, const QString& receipt) {
                                       // QFile::copy does not write over an existing file, so the
                                       // lamp has to be removed first. What is left is a readable
                                       // file with the content of another document, which a check
                                       // for mere existence would let pass.
                                       QFile::remove(lamp);
                                       QFile::copy(receipt, lamp);
                                   },
                                   "\"lamp.jpg\" has changed"},
                    DocumentDamage{"FolderMissing",
                                   [](const QString&, const QString&) {
                                       QDir("Home.files").removeRecursively();
                                   },
                                   "Home.files, which holds its 2 documents, is missing"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
} // namespace

// The messages of an archive command name the files the user gave, never its work files,
// which are gone once it ends.
TEST_F(Tool, ArchiveMessagesNameNoWorkFile) {
    {
        // The block ends the life of the output file, so that the archive is complete on disk
        // before the tool reads it.
        QFile out("bad.zip");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        StoredZipWriter zip(out);
        // The archive itself is well formed. Its inventory holds one short row that cannot be read
        // as an item, so the import gets past the archive and fails in the conversion inside it.
        ASSERT_TRUE(zip.addBytes("inventory.csv", "\"Chair\",\"\",1\r\n"));
        ASSERT_TRUE(zip.addBytes("manifest.json", "{\"version\": 1, \"documents\": []}"));
        ASSERT_TRUE(zip.finish());
    }
    writeItems("Home.trv", 3);
    damageTheItemTable("Home.trv");
    struct Run {
        QStringList args;
        int exitCode;
        QString says;
    };
    // The failures lie on both sides: an import whose inventory cannot be read ends with 1, an
    // export of a damaged item file with 6.
    const Run runs[] = {
        {{"import-archive", "bad.zip", "Again.trv"},
         1,
         "inventory.csv in bad.zip could not be read"},
        {{"export-archive", "Home.trv", "out.zip"}, 6, "out.zip was not written"},
    };
    for (const Run& run : runs) {
        const ToolRun r = tool(run.args);
        EXPECT_EQ(r.exitCode, run.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(run.says)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(".archive-")) << r.err.toStdString();
    }
    // Names that begin with a dot are left out of a listing unless Hidden is asked for; without it
    // a leftover .archive- file would go unnoticed. The empty list also shows that neither target
    // was made.
    EXPECT_EQ(QDir().entryList({"Again*", "out*", ".archive-*"}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

TEST_F(Tool, ReplacesATargetOnlyWhenForced) {
    writeItems("Home.trv", 1);
    // This is the default target of export-csv for Home.trv, made beforehand with content that the
    // test can recognise.
    QFile keep("Home.CSV");
    keep.open(QIODevice::WriteOnly);
    keep.write("mine");
    keep.close();
    const ToolRun refused = tool({"export-csv", "Home.trv"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("--force"));
    EXPECT_EQ(contents("Home.CSV"), QByteArray("mine"));
    EXPECT_EQ(tool({"export-csv", "Home.trv", "--force"}).exitCode, 0);
    // The export starts with the header record, whose title is empty, so the first thing in the
    // new file is an empty quoted text. That is enough to tell it from the old content.
    EXPECT_TRUE(contents("Home.CSV").startsWith("\"\""));
}

TEST_F(Tool, ImportTpsConvertsAnOlderItemFileAndTellsWhatItRead) {
    // The blank record comes first because an item table begins with its header record. It is read
    // like the others but is not counted as an item, hence "1 item" from two records.
    ItemRecord header, lamp;
    lamp.title = QStringLiteral("Lamp");
    TpsWriter::Options locked;
    locked.password = "pw";
    itemTpsWriter({header, lamp}).write("old.tps", locked);
    ToolRun run = tool({"import-tps", "old.tps"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("--password gives the owner password")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists("old.trv"));
    run = tool({"import-tps", "old.tps", "--password", "pw"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), "1 item was read from old.tps.");
    // The default target old.trv now exists from the run before, so the same command is refused
    // until --force is added. The next line names a target ending in .tps and is refused as a
    // wrong command line.
    EXPECT_EQ(tool({"import-tps", "old.tps", "--password", "pw"}).exitCode, 1);
    EXPECT_EQ(tool({"import-tps", "old.tps", "--password", "pw", "--force"}).exitCode, 0);
    EXPECT_EQ(tool({"import-tps", "old.tps", "new.tps"}).exitCode, 2);
    // This table is in the same format but holds no items. The message lists the tables that were
    // found, so the user can see which file was picked.
    run = tool({"import-tps", TPS_FIXTURES_DIR "/table.tps", "table.trv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Its tables: UNNAMED (table 1).")) << run.err.toStdString();
}

// A conversion that could not read every record keeps what it read and exits with 9; one
// that read no item of a file holding records writes nothing and fails.
TEST_F(Tool, ImportTpsThatLostRecordsSaysHowManyAndExitsWithItsOwnCode) {
    ItemRecord header, lamp;
    lamp.title = QStringLiteral("Lamp");
    // A well-formed file is written and read back to get the raw data of a record. The same bytes
    // are then put under table number 7, which has no definition, so the reader meets a record
    // that it cannot assign.
    tps::File plain;
    ASSERT_TRUE(plain.open(itemTpsWriter({header, lamp}).bytes({})).ok());
    const auto lampData = plain.record(plain.tables().at(0), 1).data;
    // Records of a table the file no longer defines, as when its definition is damaged.
    ItemTpsWriter someLost;
    // The header and the lamp are readable and the third record is not, which gives 2 of 3 records
    // and one item. The conversion is kept and ends with its own code 9.
    someLost.add(header);
    someLost.add(lamp);
    someLost.writer().addRecord(7, 3, lampData);
    someLost.writer().write("some.tps", {});
    // Here the header alone can be read. With 1 of 2 records and no item there is nothing worth
    // keeping, so the run fails with 1 and no file is made.
    ItemTpsWriter allLost;
    allLost.add(header);
    allLost.writer().addRecord(7, 2, lampData);
    allLost.writer().write("all.tps", {});

    const ToolRun some = tool({"import-tps", "some.tps"});
    EXPECT_EQ(some.exitCode, 9) << some.err.toStdString();
    EXPECT_TRUE(some.out.startsWith("1 item was read from some.tps.\n2 of 3 records were read; 1 "
                                    "could not be.\n"))
        << some.out.toStdString();
    EXPECT_TRUE(tool({"check", "some.trv"}).out.contains("live items: 1"));
    const ToolRun all = tool({"import-tps", "all.tps"});
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_TRUE(all.err.contains("No item could be read from all.tps: 1 of 2 records were read"))
        << all.err.toStdString();
    EXPECT_FALSE(QFile::exists("all.trv"));
    EXPECT_TRUE(tool({"--help"})
                    .out.simplified()
                    .contains("9 a conversion read fewer records than its source holds"));
}
TEST_F(Tool, CheckTellsGoodDamagedAndForeignFilesApart) {
    // With 300 items the item table takes up much of the file, so the middle of it is a page that
    // check has to read.
    writeItems("Good.trv", 300);
    QFile::copy("Good.trv", "Damaged.trv");
    {
        // Scribble over a page in the middle of the table.
        QFile f("Damaged.trv");
        // ReadWrite keeps the content. WriteOnly alone would cut the file to nothing, and the seek
        // to its middle would have no page to hit.
        f.open(QIODevice::ReadWrite);
        f.seek(f.size() / 2);
        f.write(QByteArray(4096, '\x5a'));
    }
    // A sound SQLite database without an item table. It has to be called foreign, not damaged, and
    // so gets a code of its own.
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
        // The streams are joined here because a good file is told on standard output and the other
        // states on standard error. The check that the file is named then looks at standard error
        // alone.
        EXPECT_TRUE((r.out + r.err).contains(c.says)) << c.file << r.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_TRUE(r.err.contains(c.file)) << c.file;
        }
    }
}

TEST_F(Tool, ReadsAFileTheProgramHasOpenAndNeverWritesIt) {
    writeItems("Home.trv", 2);
    ASSERT_EQ(tool({"export-csv", "Home.trv", "copy.csv"}).exitCode, 0);
    // From here to kill() another process has the file open. Checking and exporting go on working,
    // while both imports over it are refused although --force is given.
    OtherProcess program("Home.trv");
    ASSERT_EQ(program.openResult(), 0);
    EXPECT_EQ(tool({"check", "Home.trv"}).exitCode, 0);
    EXPECT_EQ(tool({"export-csv", "Home.trv", "again.csv"}).exitCode, 0);
    const ToolRun refused = tool({"import-csv", "copy.csv", "Home.trv", "--force"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("Home.trv is open in Trovella Manager and can't be replaced."))
        << refused.err.toStdString();
    EXPECT_EQ(tool({"export-archive", "Home.trv", "Home.zip"}).exitCode, 0);
    const ToolRun archiveRefused = tool({"import-archive", "Home.zip", "Home.trv", "--force"});
    EXPECT_EQ(archiveRefused.exitCode, 1);
    EXPECT_TRUE(
        archiveRefused.err.contains("Home.trv is open in Trovella Manager and can't be replaced."))
        << archiveRefused.err.toStdString();
    program.kill();
    // The refused imports left the file as it was, and it can be read again after the other
    // process was killed.
    EXPECT_EQ(tool({"check", "Home.trv"}).out.contains("live items: 2"), true);
}

// No command replaces an item file a running program has open, nor its own source under
// any name: the file stays byte for byte, and the command says why and fails.
TEST_F(Tool, NoCommandReplacesAFileOpenElsewhereOrItsOwnSource) {
    writeItems("Home.trv", 2);
    writeItems("Open.trv", 1);
    ASSERT_EQ(tool({"export-csv", "Home.trv", "copy.csv"}).exitCode, 0);
    ASSERT_EQ(tool({"export-archive", "Home.trv", "Home.zip"}).exitCode, 0);
    ItemRecord header;
    itemTpsWriter({header}).write("old.tps", {});
    backUpItemFile("Home.trv", 12);
    // front() needs a backup to be there, so the call above must have made one. The path is used
    // as the source of the restore case.
    const QString backup = backupsOf("Home.trv").front().path;
    // A second name of the same file, which no path comparison finds.
    ASSERT_EQ(::link("Home.trv", "Linked.trv"), 0);
    // The symbolic link is given an absolute target, so it leads to the archive whatever folder it
    // is looked up from.
    ASSERT_TRUE(QFile::link(QDir::current().absoluteFilePath("Home.zip"), "Linked.zip"));
    OtherProcess program("Open.trv");
    ASSERT_EQ(program.openResult(), 0);
    const QString open = "Open.trv is open in Trovella Manager and can't be replaced.";
    // target is the file whose bytes must stay the same, which is not always the name on the
    // command line: writing to Linked.trv would change Home.trv, as both names lead to one file.
    // The message repeats the name as the user typed it, such as ./Home.trv.
    const struct {
        QStringList args;
        const char* target;
        QString says;
    } cases[] = {
        {{"export-archive", "Home.trv", "Open.trv", "--force"}, "Open.trv", open},
        {{"export-csv", "Home.trv", "Open.trv", "--force"}, "Open.trv", open},
        {{"import-csv", "copy.csv", "Open.trv", "--force"}, "Open.trv", open},
        {{"import-archive", "Home.zip", "Open.trv", "--force"}, "Open.trv", open},
        {{"import-tps", "old.tps", "Open.trv", "--force"}, "Open.trv", open},
        {{"restore", backup, "Open.trv", "--force"}, "Open.trv", open},
        {{"report", "title", "Home.trv", "-o", "Open.trv"}, "Open.trv", open},
        {{"export-archive", "Home.trv", "Home.trv", "--force"},
         "Home.trv",
         "Home.trv is the file being converted."},
        {{"export-archive", "Home.trv", "Linked.trv", "--force"},
         "Home.trv",
         "Linked.trv is the file being converted."},
        {{"export-csv", "Home.trv", "./Home.trv", "--force"},
         "Home.trv",
         "./Home.trv is the file being converted."},
        {{"report", "title", "Home.trv", "-o", "Linked.trv"},
         "Home.trv",
         "Linked.trv is the file being converted."},
        {{"import-csv", "copy.csv", "copy.csv", "--force"},
         "copy.csv",
         "copy.csv is the file being converted."},
        {{"import-archive", "Home.zip", "Linked.zip", "--force"},
         "Home.zip",
         "Linked.zip is the file being converted."},
    };
    for (const auto& c : cases) {
        // The bytes are read anew for each case, so that a change made by one case is blamed on
        // that case and not on the ones after it.
        const QByteArray before = contents(c.target);
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says))
            << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(contents(c.target), before) << c.args.join(' ').toStdString();
    }
    // An import of an archive also brings a folder of documents. The refusal has to come before
    // that folder is made.
    EXPECT_FALSE(QDir("Open.files").exists());
}

TEST_F(Tool, HelpNamesEveryReportAndLabelSheet) {
    // Compares the reports named in the help with those the tool can print, so a report added
    // without its line in the help fails here.
    const QString help = tool({"--help"}).out;
    const qsizetype from = help.indexOf("Reports: ");
    ASSERT_GE(from, 0) << help.toStdString();
    // The paragraph runs to the first full stop after its heading. A report name containing a full
    // stop would end it too early.
    QString paragraph = help.mid(from, help.indexOf('.', from) - from);
    for (const QString& line : paragraph.split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
    // Takes out the words that are not report names, so that splitting at spaces leaves just the
    // names. If the help is worded differently, this line has to follow.
    paragraph.replace(", and the label sheets", "").remove("Reports:");
    QStringList named = paragraph.simplified().split(' ');
    QStringList outputs;
    for (const PrintedOutput& output : printedOutputs())
        outputs << output.toolName;
    // The help may group the names as it likes, so both lists are sorted. Comparing them whole
    // then shows a missing name, an extra one and one that is named twice.
    named.sort();
    outputs.sort();
    EXPECT_EQ(named, outputs);
}

TEST_F(Tool, UsageErrorsAreClear) {
    // The file a.trv is not made here. Ending with 2 and not 3 shows that the options are judged
    // before the file is opened.
    const ToolRun unknown = tool({"export-csv", "a.trv", "--fast"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("unknown option --fast"));
    EXPECT_EQ(tool({"frobnicate"}).exitCode, 2);
    const ToolRun help = tool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("export-csv"));
    EXPECT_TRUE(tool({"--version"}).out.startsWith("trovella-tool "));
}

// Sixty items with a history of 1000 characters each, at least 60000 characters in all. That
// spreads the table over many pages for the damage helpers and makes the conversions too large for
// the small file limits further on.
void writeBigItems(const QString& name) {
    writeNumberedItems(name, 60, [](ItemRecord& r, int i) {
        r.title = QStringLiteral("Item %1").arg(i - 1);
        r.history = QString(1000, QLatin1Char('c'));
    });
}

// A state an item file can be in that no command can work with: how to bring it about, the exit
// code it has in each command, and a part of what is said about it.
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
    // The commands that read an item file, each with a target of its own. restore belongs here as
    // well, since the backup it reads is an item file and can be in the same states.
    const QStringList commands[] = {{"check", "Home.trv"},
                                    {"export-csv", "Home.trv", "out.csv"},
                                    {"export-archive", "Home.trv", "out.zip"},
                                    {"export-table", "Home.trv", "out.csv"},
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
    // The help must list the code followed by the state's name, for example "3 cannot open the
    // file", so the two are held together by this table.
    EXPECT_TRUE(help.contains(QStringLiteral("%1 %2").arg(state.exitCode).arg(state.name)))
        << help.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    States, ToolFileStates,
    testing::Values(FileState{"Missing", "cannot open the file", [](const QString&) {}, 3,
                              "File Not Found"},
                    FileState{"ForeignTrigger", "not an item file",
                              [](const QString& name) {
                                  // The file starts as a proper item file and gets a trigger that
                                  // is not the program's own. The trigger would empty the table on
                                  // the next insert, so the file is refused as foreign although
                                  // its tables are right.
                                  writeItems(name, 3);
                                  runSql(name,
                                         "CREATE TRIGGER tr AFTER INSERT ON item BEGIN DELETE FROM "
                                         "item; END");
                              },
                              4, "not an item file"},
                    FileState{"Empty", "not an item file (an empty file too)",
                              [](const QString& name) {
                                  // Opening for writing is enough to create the file with no bytes
                                  // in it. SQLite takes such a file for a new, empty database, so
                                  // it has to be recognised separately.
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
                                  // The larger items give the interrupted change pages to have
                                  // written. The message for this state names the recover command
                                  // with the file, ready to be typed.
                                  writeBigItems(name);
                                  leaveAnInterruptedChange(name);
                              },
                              7, "trovella-tool recover Home.trv, rolls it back"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.id); });

TEST_F(Tool, RecoverRollsBackAnInterruptedChangeAndChecksTheFile) {
    writeBigItems("Home.trv");
    // Leaves the file with a change begun and not finished, together with SQLite's journal, which
    // holds what is needed to undo it.
    leaveAnInterruptedChange("Home.trv");
    const ToolRun recovered = tool({"recover", "Home.trv"});
    EXPECT_EQ(recovered.exitCode, 0) << recovered.err.toStdString();
    EXPECT_TRUE(recovered.out.startsWith("Home.trv: the interrupted change was rolled back\n"))
        << recovered.out.toStdString();
    EXPECT_TRUE(recovered.out.contains("live items: 60")) << recovered.out.toStdString();
    // The journal is gone once the change is rolled back. Were it still there, the file would
    // count as interrupted again, and the check that follows would not end with 0.
    EXPECT_FALSE(QFile::exists("Home.trv-journal"));
    EXPECT_EQ(tool({"check", "Home.trv"}).exitCode, 0);
}

TEST_F(Tool, OptionsEndAtTwoDashesAndEveryCommandHasHelp) {
    writeItems("Home.trv", 2);
    // Without the two dashes a name that begins with a dash is read as an option and refused. The
    // same command with them succeeds, and the steps after it use the file it made.
    ASSERT_EQ(tool({"export-csv", "Home.trv", "-dash.csv"}).exitCode, 2);
    ASSERT_EQ(tool({"export-csv", "--", "Home.trv", "-dash.csv"}).exitCode, 0);
    const ToolRun imported = tool({"import-csv", "--", "-dash.csv"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // The import named its target after the source, so this file begins with a dash as well and
    // again needs the two dashes.
    EXPECT_EQ(tool({"check", "--", "-dash.TRV"}).exitCode, 0);
    ItemRecord header;
    itemTpsWriter({header}).write("-old.tps", {});
    const ToolRun converted = tool({"import-tps", "--", "-old.tps"});
    EXPECT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    EXPECT_TRUE(QFile::exists("-old.trv"));
    for (const char* command :
         {"check", "import-csv", "export-csv", "import-tps", "report", "recover", "backups",
          "restore", "export-archive", "import-archive", "household", "export-table"}) {
        // Help is asked for without the files a command normally needs, so it has to be answered
        // before the number of arguments is checked.
        const ToolRun help = tool({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_TRUE(help.out.startsWith("usage: trovella-tool")) << command;
    }
}

// Paths longer than any width a name was once cut to are taken whole by every conversion.
TEST_F(Tool, ConversionsTakePathsOfAnyLength) {
    QString folder = QDir::currentPath();
    // Each round adds a slash and 40 letters, so the path ends at 400 characters or a little more
    // while each folder name stays well under what file systems allow for one name.
    while (folder.size() < 400)
        folder += '/' + QString(40, 'd');
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString home = folder + "/Home.trv";
    writeItems(home, 2);
    ItemRecord header, lamp;
    lamp.title = QStringLiteral("Lamp");
    itemTpsWriter({header, lamp}).write((folder + "/old.tps").toStdString(), {});
    // The order matters: the first case makes the Home.CSV that the second imports. Where no
    // target is given, it must be made beside the source, at the full length of the path.
    const struct {
        QStringList args;
        QString made;
    } cases[] = {
        {{"export-csv", home}, folder + "/Home.CSV"},
        {{"import-csv", folder + "/Home.CSV", folder + "/Again.trv"}, folder + "/Again.trv"},
        {{"import-tps", folder + "/old.tps"}, folder + "/old.trv"},
        {{"export-archive", home, folder + "/Home.zip"}, folder + "/Home.zip"},
    };
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.first().toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(c.made)) << c.args.first().toStdString();
    }
    EXPECT_TRUE(tool({"check", folder + "/Again.trv"}).out.contains("live items: 2"));
}

// Words Qt would take for its own are files after "--", as any other word.
TEST_F(Tool, GivesNoneOfItsWordsToQt) {
    // -platform and -style take the next word as their value in Qt, and -reverse and -widgetcount
    // stand alone. If Qt took them out of the command line, the tool would see fewer words than
    // were typed.
    for (const char* name : {"-platform", "-reverse", "-widgetcount", "-style"}) {
        writeItems(name, 1);
        // The extra word gives check two files, one too many. The complaint about what check takes
        // shows that both words reached it.
        const ToolRun r = tool({"check", "--", name, "ok"});
        EXPECT_EQ(r.exitCode, 2) << name << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("check takes")) << name << r.err.toStdString();
        const ToolRun checked = tool({"check", "--", name});
        EXPECT_EQ(checked.exitCode, 0) << name << checked.err.toStdString();
        EXPECT_TRUE(checked.out.contains("live items: 1")) << name;
    }
}

TEST_F(Tool, DefaultTargetsAreNamedFromTheFirstDotOfTheFileName) {
    // The folder has a dot in its name on purpose. The ending is to be cut off at the first dot of
    // the file name and not of the whole path.
    QDir().mkdir("My.Items");
    writeItems("My.Items/Garage.trv", 1);
    writeItems("Home.trv", 1);
    const struct {
        QStringList args;
        const char* target;
    } cases[] = {{{"export-csv", "./Home.trv"}, "./Home.CSV"},
                 {{"export-csv", "My.Items/Garage.trv"}, "My.Items/Garage.CSV"},
                 {{"import-csv", "--", "./Home.CSV"}, "./Home.TRV"}};
    // The cases build on each other: the last one imports the ./Home.CSV that the first one
    // exported.
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.target << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(c.target)) << c.target;
    }
    // These are the names a cut at the first dot of the path would give: nothing before .CSV for
    // ./Home.trv, and My.CSV for My.Items/Garage.trv.
    EXPECT_FALSE(QFile::exists(".CSV"));
    EXPECT_FALSE(QFile::exists("My.CSV"));
}

TEST_F(Tool, AnImportThatCutTextsSucceedsAndWarnsWithTheCount) {
    writeItems("Home.trv", 2);
    ASSERT_EQ(tool({"export-csv", "Home.trv", "Long.csv"}).exitCode, 0);
    QByteArray lines = contents("Long.csv");
    // In the exported text the quotes of a title are doubled, so the search text doubles them too.
    // Two titles are made too long, by 120 and by 101 characters, and with the key text derived
    // from each the warning counts 2 x 2 = 4.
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

// One conversion that must fail: what to set up first, the command, the limit on file size that
// stands for a full disk, and the exit code and texts that must follow.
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
    // The preparation may add files or damage Home.trv, so it runs before the bytes and the list
    // of files are recorded. Recorded earlier, its own changes would count as the conversion's.
    c.prepare();
    const QByteArray home = contents("Home.trv");
    const QByteArray backup = contents("backup.csv");
    // Hidden files are listed too, so that a work file whose name begins with a dot shows up in
    // the comparison after the run.
    const QStringList files = QDir().entryList(QDir::Files | QDir::Hidden);
    const ToolRun r = tool(c.args, c.fileSizeLimit);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    for (const QString& said : c.says)
        EXPECT_TRUE(r.err.contains(said)) << said.toStdString() << " in " << r.err.toStdString();
    EXPECT_EQ(contents("Home.trv"), home);
    EXPECT_EQ(contents("backup.csv"), backup);
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), files);
}

// The file limits differ so that the disk fills at different steps, which the expected messages
// reflect. In the damaged cases the 61 records are the 60 items and the header record: a damaged
// key leaves them readable, a damaged table gives 0, and neither export replaces backup.csv.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolFailedConversions,
    testing::Values(
        FailedConversion{"ImportOfAMalformedFile",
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
                             // Element 0 stays blank as the header record, and the loop starts at
                             // 1 to fill the 60 items after it. Their histories alone come close
                             // to the limit of 64 * 1024 = 65536 bytes.
                             std::vector<ItemRecord> items(61);
                             for (std::size_t i = 1; i < items.size(); ++i) {
                                 items[i].title = QStringLiteral("Item %1").arg(i);
                                 items[i].history = QString(1000, QLatin1Char('c'));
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
        FailedConversion{"ImportArchiveOnAFullDisk",
                         [] {
                             // The preparation runs the tool without a limit, so the archive is
                             // written whole and only the import that follows meets the full disk.
                             tool({"export-archive", "Home.trv", "Home.zip"});
                         },
                         {"import-archive", "Home.zip", "Again.trv"},
                         16 * 1024,
                         1,
                         {"Again.trv could not be written: the disk is full"}},
        FailedConversion{"ImportArchiveOnADiskFullingLater",
                         [] {
                             tool({"export-archive", "Home.trv", "Home.zip"});
                         },
                         {"import-archive", "Home.zip", "Again.trv"},
                         96 * 1024,
                         1,
                         {"Home.zip to Again.trv", "Again.trv was not made"}},
        FailedConversion{"ExportArchiveOnAFullDisk",
                         [] {},
                         {"export-archive", "Home.trv", "out.zip"},
                         16 * 1024,
                         1,
                         {"Home.trv to out.zip", "The disk is full", "out.zip was not written"}},
        FailedConversion{"ExportArchiveOnADiskFullingWithTheDocuments",
                         [] {
                             QFile photo("big.jpg");
                             photo.open(QIODevice::WriteOnly);
                             // The photo has 102400 bytes and the limit is 96 * 1024 = 98304. An
                             // archive that holds it cannot fit, while the inventory is given more
                             // room than in the case before.
                             photo.write(QByteArray(100 * 1024, 'p'));
                             photo.close();
                             ItemRecord r;
                             ItemFile file(r);
                             file.setName("Home.trv");
                             EXPECT_TRUE(succeeded(file.open()));
                             Documents(file.file()).add({1, 2}, {"big.jpg"});
                         },
                         {"export-archive", "Home.trv", "out.zip"},
                         96 * 1024,
                         1,
                         {"out.zip was not written: the disk is full"}},
        FailedConversion{"RestoreOnAFullDisk",
                         [] {
                             // The clock is fixed because the name of a backup holds its day and
                             // time. The command line above all needs it to be exactly 2026-12-02
                             // 09-30.
                             StdTime::setNow(
                                 [] { return QDateTime(QDate(2026, 12, 2), QTime(9, 30)); });
                             ASSERT_TRUE(backUpItemFile("Home.trv", 12));
                         },
                         {"restore", "Home.backups/Home 2026-12-02 09-30.trv", "New.trv"},
                         16 * 1024,
                         1,
                         {"New.trv: not written (The disk is full"}},
        FailedConversion{
            "ExportOfADamagedFile",
            [] { damageTheItemTable("Home.trv"); },
            {"export-csv", "Home.trv", "backup.csv", "--force"},
            RLIM_INFINITY,
            6,
            {"Home.trv is damaged: 0 records could be read", "backup.csv was not written"}},
        FailedConversion{
            "ExportOfAFileDamagedInAKey",
            [] { damageAKeyPage("Home.trv"); },
            {"export-csv", "Home.trv", "backup.csv", "--force"},
            RLIM_INFINITY,
            6,
            {"Home.trv is damaged: 61 records could be read", "backup.csv was not written"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
} // namespace

namespace {
// Backs the file up as though it were half past nine on the given day after 1 December 2026: day 1
// is 2 December, day 2 is 3 December. The time is captured by value because the clock function is
// kept and called after this method has returned.
void backUpOnDay(const QString& name, int day) {
    const QDateTime at(QDate(2026, 12, 1).addDays(day), QTime(9, 30));
    StdTime::setNow([at] { return at; });
    ASSERT_TRUE(backUpItemFile(name, 12));
}

TEST_F(Tool, ListsBackupsAndRestoresOneAsANewFile) {
    writeItems("Home.trv", 3);
    backUpOnDay("Home.trv", 1);
    // A change beside the items, so that the second copy is one of its own.
    runSql("Home.trv", "UPDATE item SET changedtime = changedtime + 1 WHERE title = ''");
    backUpOnDay("Home.trv", 2);
    // The copies come oldest first. Index 1 is therefore the one of 3 December, which is damaged
    // next, and index 0 the sound one that is restored.
    const std::vector<BackupCopy> copies = backupsOf("Home.trv");
    QFile damaged(copies[1].path);
    // Opening for writing empties the copy, and 8192 zero bytes take its place. The file keeps its
    // name and so stays in the list, but it can no longer be read.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(8192, '\0'));
    damaged.close();
    const ToolRun listed = tool({"backups", "Home.trv"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
    // One heading line and one line for each copy. The damaged copy is listed with the word
    // damaged where the other has its number of items and their total.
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
    // A damaged backup ends with 6, as a damaged item file does in the other commands, and no
    // target is made. Other.trv therefore still has no backups when it is asked for below.
    EXPECT_EQ(tool({"restore", copies[1].path, "Other.trv"}).exitCode, 6);
    EXPECT_FALSE(QFile::exists("Other.trv"));
    const ToolRun none = tool({"backups", "Other.trv"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("Other.trv: no backups in")) << none.err.toStdString();
}
} // namespace

namespace {
// Gives each item stamps of its own, then Alpha is stolen and Bravo's warranty ends.
void writeWorthFixture(const QString& name) {
    // The order of the steps matters: the stamps are set first, because the rows put into
    // itemnumbers and itemworth copy them to point at their items.
    writeReportFixture(name);
    runSql(name, "UPDATE item SET createddate = 81000, createdtime = position");
    // The old numbers belong to the former stamps, so they are dropped and given again in the
    // order of position, leaving out the untitled header record. Alpha gets 1, Bravo 2 and Charlie
    // 3, which the loss claim test counts on.
    runSql(name, "DELETE FROM itemnumbers; INSERT INTO itemnumbers (createddate, createdtime) "
                 "SELECT createddate, createdtime FROM item WHERE title <> '' ORDER BY position");
    runSql(name, "INSERT INTO itemworth (createddate, createdtime, status, warrantyends) "
                 "SELECT createddate, createdtime, 6, 0 FROM item WHERE title = 'Alpha'");
    runSql(name, "INSERT INTO itemworth (createddate, createdtime, warrantyends) "
                 "SELECT createddate, createdtime, 82000 FROM item WHERE title = 'Bravo'");
}
} // namespace

TEST_F(Tool, WorthReportsPrintTheirItemsAndTheOthersLeaveTheItemsGoneOut) {
    writeWorthFixture("Home.trv");
    // Prints a report and tells which of the three items are in it. The titles come back in
    // alphabetical order whatever their order on the page, so the comparisons below are about
    // which items are printed, not about sorting.
    const auto printed = [](const QStringList& args) {
        const ToolRun r = tool(QStringList{"report"} + args + QStringList{"-o", "out.pdf"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList found;
        const QString text = pdfText("out.pdf");
        for (const char* title : {"Alpha", "Bravo", "Charlie"})
            if (text.contains(title))
                found << title;
        // The PDF is removed after each report, so the next one cannot be judged by an old file,
        // and the refused commands below can be checked for having made none.
        QFile::remove("out.pdf");
        return found;
    };
    EXPECT_EQ(printed({"warranties", "Home.trv"}), QStringList{"Bravo"});
    EXPECT_EQ(printed({"gone", "Home.trv"}), QStringList{"Alpha"});
    EXPECT_EQ(printed({"not-seen", "Home.trv", "--since", "01/01/2026"}),
              (QStringList{"Bravo", "Charlie"}));
    EXPECT_EQ(printed({"title", "Home.trv"}), (QStringList{"Bravo", "Charlie"}));
    EXPECT_EQ(printed({"insurance", "Home.trv", "--no-photos"}), (QStringList{"Bravo", "Charlie"}));
    EXPECT_EQ(printed({"5160", "Home.trv"}), (QStringList{"Bravo", "Charlie"}));
    // not-seen needs a day it can read, and the other reports take none. Leaving it out, giving a
    // word for it and giving it to the title report all lead to the same advice.
    for (const QStringList& wrong : {QStringList{"not-seen", "Home.trv"},
                                     QStringList{"not-seen", "Home.trv", "--since", "someday"},
                                     QStringList{"title", "Home.trv", "--since", "01/01/2026"}}) {
        const ToolRun r = tool(QStringList{"report"} + wrong + QStringList{"-o", "out.pdf"});
        EXPECT_EQ(r.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("--since takes the day")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists("out.pdf"));
    }
}

TEST_F(Tool, ALossClaimListsTheItemsNumberedOrOfTheRoomsAsPagesAndASpreadsheet) {
    writeWorthFixture("Home.trv");
    // One number is given bare and the other with its prefix; both must be found. The same run
    // writes the pages and the spreadsheet.
    const ToolRun r = tool(
        {"report", "claim", "Home.trv", "--items", "1,TRV-3", "-o", "out.pdf", "--csv", "out.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = pdfText("out.pdf");
    EXPECT_TRUE(text.contains("Loss Claim Schedule"));
    EXPECT_TRUE(text.contains("Alpha"));
    EXPECT_TRUE(text.contains("Charlie"));
    EXPECT_FALSE(text.contains("Bravo"));
    const QStringList lines = QString::fromUtf8(contents("out.csv")).split("\r\n");
    // The parts are the heading, two items, the total, and the empty text after the last line
    // ending, which makes five.
    ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[1].startsWith("\"TRV-1\",\"Alpha\""));
    EXPECT_TRUE(lines[2].startsWith("\"TRV-3\",\"Charlie\""));
    EXPECT_TRUE(lines[3].startsWith("\"Total\",\"2 item(s)\""));
    const ToolRun room = tool({"report", "claim", "Home.trv", "--rooms", "Attic", "-o", "r.pdf"});
    ASSERT_EQ(room.exitCode, 0) << room.err.toStdString();
    EXPECT_TRUE(pdfText("r.pdf").contains("Bravo"));
    // A claim has to be told which items it is about, and a spreadsheet is made for the claim
    // alone, so these are refused before a PDF is made.
    for (const QStringList& wrong :
         {QStringList{"claim", "Home.trv"}, QStringList{"claim", "Home.trv", "--items", "one"},
          QStringList{"title", "Home.trv", "--csv", "x.csv"}}) {
        const ToolRun refused = tool(QStringList{"report"} + wrong + QStringList{"-o", "x.pdf"});
        EXPECT_EQ(refused.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists("x.pdf"));
    }
}

namespace {
void writeText(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The live items of an item file, as its CSV export holds them.
QList<QByteArray> exportedLines(const QString& itemFile) {
    // The export replaces the out.csv of an earlier call. The text is then split at each line
    // feed, so this suits items whose texts hold no line breaks.
    EXPECT_EQ(tool({"export-csv", itemFile, "out.csv", "--force"}).exitCode, 0);
    QList<QByteArray> lines = contents("out.csv").split('\n');
    lines.removeFirst(); // the header record
    // The line ending after the last record leaves an empty piece, which would otherwise count as
    // one more item.
    lines.removeAll("");
    return lines;
}
} // namespace

TEST_F(Tool, ImportTableReadsAMapAndTheDecimalCommaAndDayFirstDatesAsTold) {
    // The columns are parted by semicolons because the comma is the decimal sign here. The rows
    // use both dots and slashes in dates and an amount with and without decimals.
    writeText("Sheet.csv", "Thing;Buy Price;Bought;Colour\n"
                           "Lamp;1.234,50;01.05.2024;red\n"
                           "Chair;7;3/6/2023;blue\n");
    const ToolRun run =
        tool({"import-table", "Sheet.csv", "Sheet.trv", "--map",
              "Thing=Item,Buy Price=Buy Price,Bought=Buy Date", "--decimal-comma", "--day-first"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("2 items imported into Sheet.trv"));
    const QList<QByteArray> lines = exportedLines("Sheet.trv");
    ASSERT_EQ(lines.size(), 2);
    // The export holds a date as its day number, so the expected days are converted in the same
    // way. With the day first, 3/6/2023 is 3 June; read with the month first it would be 6 March
    // and the line would not match.
    const long may1 = StdTime::dayNumber(QDate(2024, 5, 1));
    const long june3 = StdTime::dayNumber(QDate(2023, 6, 3));
    EXPECT_TRUE(
        lines[0].startsWith("\"Lamp\",\"" + QByteArray::number(qlonglong(may1)) + "\",1234.50,"))
        << lines[0].toStdString();
    EXPECT_TRUE(
        lines[1].startsWith("\"Chair\",\"" + QByteArray::number(qlonglong(june3)) + "\",7.00,"));
    EXPECT_FALSE(lines[0].contains("red")); // a column the map leaves out
}

TEST_F(Tool, ImportTableTellsEveryValueItCannotReadAndWritesNothing) {
    QByteArray rows = "Name,Price\n";
    for (int i = 0; i < 60; ++i)
        rows += "Item " + QByteArray::number(i) + ",x" + QByteArray::number(i) + "\n";
    writeText("Bad.csv", rows);
    const ToolRun run = tool({"import-table", "Bad.csv", "Bad.trv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("60 values of Bad.csv could not be read"));
    EXPECT_TRUE(run.err.contains("Line 61, column 2 (Price): \"x59\": it is not an amount"))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists("Bad.trv"));
    // The same file with a map to a field that does not exist. The wrong map is told with code 2,
    // a mistake in the command, and not with the 1 that the unreadable values gave.
    const ToolRun unknown = tool({"import-table", "Bad.csv", "Bad.trv", "--map", "Name=Titel"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("\"Titel\" is no field"));
}

// What export-table writes, import-table reads back to an equal inventory: every field the
// import fills, under the default names, in every item.
TEST_F(Tool, AnExportedTableImportsBackToAnEqualInventory) {
    writeNumberedItems("Home.trv", 3, [](ItemRecord& r, int i) {
        r.title = QStringLiteral("Item \"%1\", with comma").arg(i);
        r.category = "Decor";
        // The second item is in another room, so that a mix-up of rows would show in the
        // comparison.
        r.room = i == 2 ? "Hall" : "Den";
        r.store = "Shop";
        r.brand = "Acme";
        r.serial = QStringLiteral("SN-%1").arg(i);
        r.model = "M1";
        r.value = Amount::fromHundredths(12345 * i);
        r.insured = "Yes";
        r.warranty = "2 years";
        r.heir = "Ann";
        r.custom1 = "c1";
        r.quantity = QString::number(i);
        r.custom2 = "c2";
        r.condition = "Good";
        r.buyPrice = Amount::fromHundredths(999 * i);
        r.location = "Shelf";
        // Gives 03/11/2020, 03/12/2020 and 03/13/2020. The last can only be read with the month
        // first, so an import that took the day first would not bring it back.
        r.buyDate = QStringLiteral("03/1%1/2020").arg(i);
        // The line break inside the text, like the quotes in the title and the description, has to
        // survive being written to the table and read back.
        r.history = "Bought\nnew";
        r.description = "Three, \"seats\"";
        r.createdDate = 81000;
        // One creation day with a time of its own for each item keeps the stamps apart and their
        // order plain, and the order decides the numbers that both tables show.
        r.createdTime = i;
    });
    ASSERT_EQ(tool({"export-table", "Home.trv", "first.csv"}).exitCode, 0);
    const ToolRun imported = tool({"import-table", "first.csv", "Again.trv"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    ASSERT_EQ(tool({"export-table", "Again.trv", "again.csv"}).exitCode, 0);
    // The numbers are given anew, in the same order.
    EXPECT_EQ(QString::fromUtf8(contents("again.csv")), QString::fromUtf8(contents("first.csv")));
    // One heading and three items make four line endings. The break inside the history is a bare
    // line feed and so does not add to the count.
    EXPECT_EQ(contents("first.csv").count("\r\n"), 4);
}
