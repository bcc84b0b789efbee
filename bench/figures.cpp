// The program's side of each benchmark figure: `trovella-bench FIGURE ARGS...` prints the
// median, minimum and maximum over the repetitions, then what the figure adds (memory in
// KiB, counts). A figure of another file is one more line in main's list below.
#include "benchseam.h"
#include "insurance.h"
#include "inventory.h"
#include "mustsucceed.h"
#include "reports/reportdeclarations.h"
#include "timing.h"

#include "interchange/csvconversion.h"
#include "interchange/tpsconversion.h"
#include "mainwin/orvanta.h"
#include "platform/report/reportengine.h"
#include "platform/settings.h"
#include "platform/ui/applicationstart.h"
#include "reports/reportpreview.h"
#include "storage/fieldnames.h"
#include "tpsitemwriter.h"

#include "mainwin/browselist.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

long residentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void settle() {
    QCoreApplication::processEvents();
}

// Runs the event loop until the window lists all the items it is to show: the list on the
// screen and the count of entries, however the load fills them.
bool waitForLists(Orvanta& window, long items) {
    QTimer wake;
    wake.start(10);
    QElapsedTimer waited;
    waited.start();
    auto complete = [&] {
        const auto* model = window.list()->model();
        return model && model->rowCount() == items && window.totalItems() == items;
    };
    while (!complete() && waited.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!complete())
        std::fprintf(stderr, "the lists never held the %ld items\n", items);
    return complete();
}

// What follows a load behind its lists (the check of the file's pages, the removal of old
// versions) ended, as a user's window has long ended it before the next command.
void settleAfterLoad(Orvanta& window) {
    mustSucceed(window.inventory().items.file().pagesChecked());
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A main window on the given item file, loaded and shown, as a user has it once the check
// of the file's pages behind the lists is over.
std::unique_ptr<Orvanta> loadedWindow(const QString& path) {
    auto window = std::make_unique<Orvanta>(QString::fromLatin1(defaultSettingsFile));
    window->show();
    window->inventory().path = path;
    window->openInventory();
    settleAfterLoad(*window);
    return window;
}

// The load again in a window that has shown the file: until its lists hold the items.
int reload(const QString& path, long items, int repetitions) {
    auto window = loadedWindow(path);
    bool complete = true;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        window->inventory().items.close();
        times.push_back(timed(1, [&] {
            window->openInventory();
            complete = waitForLists(*window, items) && complete;
        })[0]);
        settleAfterLoad(*window);
    }
    printTimes(times);
    window->inventory().items.close();
    return complete ? 0 : 1;
}

// The first load of a fresh process in a window already shown: milliseconds until the
// lists hold the items, then the resident and the peak memory in KiB once it settled.
int firstLoad(const QString& path, long items) {
    Orvanta window(QString::fromLatin1(defaultSettingsFile));
    window.show();
    settle();
    window.inventory().path = path;
    QElapsedTimer timer;
    timer.start();
    window.openInventory();
    const bool complete = waitForLists(window, items);
    const double ms = milliseconds(timer);
    settleAfterLoad(window);
    std::printf("%.3f %ld %ld\n", ms, residentKiB(), peakResidentKiB());
    window.inventory().items.close();
    return complete ? 0 : 1;
}

// The row of the file's last record: the one whose copy the anchor's transaction adds.
int rowOfLastRecord(const Orvanta& window) {
    long row = 1;
    for (long i = 2; i <= window.allItems().records(); ++i)
        if (window.allItems().at(i).POINTER > window.allItems().at(row).POINTER)
            row = i;
    return int(row);
}

// The transaction of a save as SQLite alone runs it: its statements run with sqlite3_exec on
// a connection of their own to another copy of the file.
class SaveAnchor {
public:
    SaveAnchor(const QString& path, QString sql) : sql_(std::move(sql).toUtf8()) {
        if (!path.isEmpty() &&
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fail();
    }
    ~SaveAnchor() { sqlite3_close(db_); }
    bool given() const { return db_ != nullptr; }
    void run() {
        if (sqlite3_exec(db_, sql_.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

private:
    [[noreturn]] void fail() {
        std::fprintf(stderr, "save anchor: %s\n", db_ ? sqlite3_errmsg(db_) : "cannot open");
        std::exit(1);
    }
    QByteArray sql_;
    sqlite3* db_ = nullptr;
};

// One changed field of the file's last record saved with the Save command, until the window
// shows the saved item; each save's version is the next one saved. Given an anchor, it runs
// once after each save, so both meet the disk of the same moment: its times are printed on
// a line of their own after the program's.
int save(const QString& path, int repetitions, const QString& anchorPath,
         const QString& anchorSql) {
    auto window = loadedWindow(path);
    SaveAnchor anchor(anchorPath, anchorSql);
    BrowseList& list = *window->list();
    list.setCurrentIndex(list.model()->index(rowOfLastRecord(*window) - 1, 0));
    settle();
    std::vector<double> times, anchorTimes;
    for (int n = 1; n <= repetitions; ++n) {
        times.push_back(timed(1, [&] {
                            window->shownItem().condition = QStringLiteral("Mended %1").arg(n);
                            window->editor().startEditing();
                            static_cast<QAbstractButton*>(window->control(Feq::SAVE))->click();
                            settle();
                        }).front());
        if (anchor.given())
            anchorTimes.push_back(timed(1, [&] { anchor.run(); }).front());
    }
    printTimes(times);
    if (anchor.given())
        printTimes(anchorTimes);
    window->inventory().items.close();
    return 0;
}

int find(const QString& path, const QString& text, int repetitions) {
    BenchSeam& seam = installBenchSeam();
    seam.onWindow(QStringLiteral("Find Matching Entries"), [text](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("FINDSTRING"))->setText(text);
        d.findChild<QCheckBox*>(QStringLiteral("IGNORECASE"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    auto window = loadedWindow(path);
    long found = 0;
    const auto times = timed(repetitions, [&] {
        static_cast<QAbstractButton*>(window->control(Feq::FIND))->click();
        settle();
        found = window->list()->model()->rowCount();
    });
    printSpread(times);
    // What the image the finds keep costs shows in the memory after them.
    std::printf(" %ld %ld\n", found, residentKiB());
    window->inventory().items.close();
    return seam.anyMessage() ? 1 : 0;
}

QString besideAs(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + extension;
}

int toCsv(const QString& path, int repetitions) {
    BenchSeam& seam = installBenchSeam();
    seam.answerFile(QStringLiteral("Select File to Convert to .CSV"), path);
    const auto times = timed(repetitions, [&] {
        QFile::remove(besideAs(path, QStringLiteral(".CSV")));
        convertToCsv(QString());
    });
    printTimes(times);
    return seam.anyMessage() ? 1 : 0;
}

int fromCsv(const QString& path, int repetitions) {
    BenchSeam& seam = installBenchSeam();
    seam.answerFile(QStringLiteral("Select File to Convert from .CSV."), path);
    const auto times = timed(repetitions, [&] {
        QFile::remove(besideAs(path, QStringLiteral(".TRV")));
        convertFromCsv(QString());
    });
    printTimes(times);
    return seam.anyMessage() ? 1 : 0;
}

// The item file's records written as an item file of the older format.
int writeTps(const QString& path, const QString& tps) {
    ItemRecord buffer;
    ItemFile file(buffer);
    file.setName(path);
    mustSucceed(file.open(OpenMode::ReadOnly | OpenMode::DenyNone));
    ItemTpsWriter items;
    Result read = file.set();
    while (read && (read = file.next()))
        items.add(buffer);
    file.close();
    items.writer().write(tps.toStdString(), {});
    return 0;
}

int fromTps(const QString& path, int repetitions) {
    BenchSeam& seam = installBenchSeam();
    const QString target = besideAs(path, QStringLiteral(".trv"));
    long read = 0;
    const auto times = timed(repetitions, [&] {
        QFile::remove(target);
        read = convertTpsFile({path, target}).read;
    });
    printTimes(times);
    return seam.anyMessage() || read == 0 ? 1 : 0;
}

// Reads the first items of the file in title order into memory.
std::vector<ItemRecord> itemsOf(const QString& path, int items) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(path);
    mustSucceed(file.open());
    std::vector<ItemRecord> records;
    KeyView view(file.file(), QStringLiteral("titlekeykey"));
    mustSucceed(view.open());
    Row row;
    while (int(records.size()) < items && view.next(row))
        records.emplace_back().fromRow(row);
    view.close();
    file.close();
    return records;
}

// Lays the items out with the engine alone, and names the pages to the queue.
int layOut(const std::vector<ItemRecord>& records, ItemRecord& printed, Report& engine,
           PrintPreviewQueue* queue) {
    if (queue)
        engine.setPageSink([queue](const QString& name) {
            queue->buffer.PRINTPREVIEWIMAGE = name;
            queue->add();
        });
    for (const ItemRecord& record : records) {
        printed = record;
        engine.print(QStringLiteral("detail"));
    }
    engine.endPage();
    return engine.pageCount();
}

int pageLayout(const QString& path, int items, int repetitions) {
    const std::vector<ItemRecord> records = itemsOf(path, items);
    const ReportDefinition definition = shortReport(ShortReport::Title, FieldNames{});
    std::vector<double> rates;
    for (int i = 0; i < repetitions; ++i) {
        Report engine(definition.layout());
        QElapsedTimer timer;
        timer.start();
        layOut(records, *definition.item, engine, nullptr);
        rates.push_back(double(records.size()) / (milliseconds(timer) / 1000));
    }
    printTimes(rates);
    return 0;
}

// One redisplay of a 10 by 10 grid of thumbnails: the step to the next hundred pages.
int preview(const QString& path, int pages, int repetitions) {
    const ReportDefinition definition = shortReport(ShortReport::Title, FieldNames{});
    const int perPage = 8000 / 240;
    const std::vector<ItemRecord> records = itemsOf(path, pages * perPage);
    Report engine(definition.layout());
    PrintPreviewQueue queue;
    const int laid = layOut(records, *definition.item, engine, &queue);
    std::vector<double> times;
    BenchSeam& seam = installBenchSeam();
    seam.onWindow(QStringLiteral("Report Preview"), [&](QDialog& d) {
        d.resize(1200, 900);
        d.show();
        d.findChild<QSpinBox*>(QStringLiteral("PAGESACROSS"))->setValue(10);
        d.findChild<QSpinBox*>(QStringLiteral("PAGESDOWN"))->setValue(10);
        settle();
        auto* next = d.findChild<QAction*>(QStringLiteral("NEXT"));
        auto* previous = d.findChild<QAction*>(QStringLiteral("PREVIOUS"));
        for (int i = 0; i < repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            (i % 3 == 2 ? previous : next)->trigger();
            settle();
            times.push_back(milliseconds(timer));
        }
        return int(QDialog::Rejected);
    });
    previewReport(engine, queue, QString::fromLatin1(defaultSettingsFile));
    printSpread(times);
    std::printf(" %ld %d\n", peakResidentKiB(), laid);
    return seam.anyMessage() ? 1 : 0;
}
} // namespace

int documentsFigure(const QString& folder, int repetitions);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto application = startApplication(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: trovella-bench FIGURE ARGS...\n");
        return 2;
    }
    const QString figure = args[0];
    auto number = [&](int i) { return args.value(i).toInt(); };
    if (figure == "generate") {
        writeInventory(args[2], number(1));
        return 0;
    }
    installBenchSeam();
    if (figure == "load")
        return reload(args[1], number(2), number(3));
    if (figure == "firstload")
        return firstLoad(args[1], number(2));
    if (figure == "save")
        return save(args[1], number(2), args.value(3), args.value(4));
    if (figure == "find")
        return find(args[1], args[2], number(3));
    if (figure == "tocsv")
        return toCsv(args[1], number(2));
    if (figure == "fromcsv")
        return fromCsv(args[1], number(2));
    if (figure == "writetps")
        return writeTps(args[1], args[2]);
    if (figure == "fromtps")
        return fromTps(args[1], number(2));
    if (figure == "layout")
        return pageLayout(args[1], number(2), number(3));
    if (figure == "preview")
        return preview(args[1], number(2), number(3));
    if (figure == "documents")
        return documentsFigure(args[1], number(2));
    if (figure == "insurance")
        return insuranceInventoryFigures(args[1], number(2));
    std::fprintf(stderr, "unknown figure %s\n", qPrintable(figure));
    return 2;
}
