// The program's side of each benchmark figure: `trovella-bench FIGURE ARGS...` prints
// the median over the repetitions (and, where asked, the peak resident memory in KiB).
#include "benchseam.h"
#include "inventory.h"
#include "reports/reportdeclarations.h"

#include "interchange/csvconversion.h"
#include "interchange/tpsconversion.h"
#include "mainwin/orvanta.h"
#include "platform/report/reportengine.h"
#include "platform/settings.h"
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
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

template <typename F> std::vector<double> timed(int repetitions, F&& once) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        once();
        times.push_back(milliseconds(timer));
    }
    return times;
}

void settle() {
    QCoreApplication::processEvents();
}

// A main window on the given item file, loaded and shown, as a user has it once the check
// of the file's pages behind the lists is over.
std::unique_ptr<Orvanta> loadedWindow(const QString& path) {
    auto window = std::make_unique<Orvanta>();
    window->show();
    ZEPHIRAFILE = path;
    window->OPENZEPHIRA();
    ZEPHIRA.file().pagesChecked();
    settle();
    return window;
}

int load(const QString& path, int repetitions) {
    auto window = loadedWindow(path);
    const auto times = timed(repetitions, [&] {
        ZEPHIRA.close();
        window->OPENZEPHIRA();
        settle();
    });
    std::printf("%.3f %ld %ld\n", median(times), peakResidentKiB(), long(window->TOTALENTRIES));
    ZEPHIRA.close();
    return 0;
}

// Milliseconds from the launch, given as nanoseconds of the system clock, to now.
void printSinceLaunch(const QString& launchedNs) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::printf("%.3f\n", (ns - launchedNs.toDouble()) / 1e6);
}

// The program from its launch to the main window shown, the splash closed at once.
int startUp(const QString& path, const QString& launchedNs) {
    installBenchSeam().onWindow(QString(), [](QDialog&) { return int(QDialog::Accepted); });
    Orvanta window;
    Settings::put(settingsFile, QStringLiteral("CurrentFile"), QStringLiteral("ZephiraFile"), path);
    window.startUp();
    settle();
    printSinceLaunch(launchedNs);
    ZEPHIRA.close();
    return window.TOTALENTRIES > 0 ? 0 : 1;
}

int save(const QString& path, int repetitions) {
    auto window = loadedWindow(path);
    int n = 0;
    const auto times = timed(repetitions, [&] {
        MOV.CONDITION = QStringLiteral("Mended %1").arg(++n);
        window->RECORDCHANGED = 1;
        window->SAVERECORD();
    });
    std::printf("%.3f\n", median(times));
    ZEPHIRA.close();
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
        window->dispatch(Feq::FIND, Event::Accepted);
        settle();
        found = window->list()->model()->rowCount();
    });
    std::printf("%.3f %ld\n", median(times), found);
    ZEPHIRA.close();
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
        TOCSV();
    });
    std::printf("%.3f\n", median(times));
    return seam.anyMessage() ? 1 : 0;
}

int fromCsv(const QString& path, int repetitions) {
    BenchSeam& seam = installBenchSeam();
    seam.answerFile(QStringLiteral("Select File to Convert from .CSV."), path);
    const auto times = timed(repetitions, [&] {
        QFile::remove(besideAs(path, QStringLiteral(".TRV")));
        FROMCSV();
    });
    std::printf("%.3f\n", median(times));
    return seam.anyMessage() ? 1 : 0;
}

// The item file's records written as an item file of the older format.
int writeTps(const QString& path, const QString& tps) {
    ItemRecord buffer;
    ItemFile file(buffer);
    file.setName(path);
    file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    ItemTpsWriter items;
    file.set();
    for (file.next(); errorCode() == ErrorCode::None; file.next())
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
        read = convertTpsFile(path, target).read;
    });
    std::printf("%.3f\n", median(times));
    return seam.anyMessage() || read == 0 ? 1 : 0;
}

// Items per second of the walk through the frame's timer: from the page range's OK
// to the preview.
int report(const QString& path, int items, int repetitions) {
    BenchSeam& seam = installBenchSeam();
    QElapsedTimer timer;
    std::vector<double> rates;
    seam.onWindow(QStringLiteral("Choose Pages to Print"), [&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        timer.start();
        return d.result();
    });
    seam.onWindow(QStringLiteral("Report Preview"), [&](QDialog& d) {
        rates.push_back(items / (milliseconds(timer) / 1000));
        d.findChild<QToolButton*>(QStringLiteral("EXITBUTTON"))->click();
        return d.result();
    });
    ZEPHIRA.setName(path);
    const ReportDefinition definition = shortReport(ShortReport::Title);
    for (int i = 0; i < repetitions; ++i)
        runReport(definition);
    std::printf("%.1f\n", median(rates));
    return seam.anyMessage() || int(rates.size()) != repetitions ? 1 : 0;
}

// Reads the first items of the file in title order into memory.
std::vector<ItemRecord> itemsOf(const QString& path, int items) {
    ZEPHIRA.setName(path);
    ZEPHIRA.open();
    std::vector<ItemRecord> records;
    KeyView view(ZEPHIRA.file(), QStringLiteral("titlekeykey"));
    view.open();
    Row row;
    for (view.next(row); errorCode() == ErrorCode::None && int(records.size()) < items;
         view.next(row)) {
        records.emplace_back().fromRow(row);
    }
    view.close();
    ZEPHIRA.close();
    return records;
}

// Lays the items out with the engine alone, and names the pages to the queue.
int layOut(const std::vector<ItemRecord>& records, Report& engine, PrintPreviewQueue* queue) {
    if (queue)
        engine.setPageSink([queue](const QString& name) {
            queue->buffer.PRINTPREVIEWIMAGE = name;
            queue->add();
        });
    for (const ItemRecord& record : records) {
        MOV = record;
        engine.print(QStringLiteral("detail"));
    }
    engine.endPage();
    return engine.pageCount();
}

int pageLayout(const QString& path, int items, int repetitions) {
    const std::vector<ItemRecord> records = itemsOf(path, items);
    const ReportDefinition definition = shortReport(ShortReport::Title);
    std::vector<double> rates;
    for (int i = 0; i < repetitions; ++i) {
        Report engine(definition.layout());
        QElapsedTimer timer;
        timer.start();
        layOut(records, engine, nullptr);
        rates.push_back(double(records.size()) / (milliseconds(timer) / 1000));
    }
    std::printf("%.1f\n", median(rates));
    return 0;
}

// One redisplay of a 10 by 10 grid of thumbnails: the step to the next hundred pages.
int preview(const QString& path, int pages, int repetitions) {
    const ReportDefinition definition = shortReport(ShortReport::Title);
    const int perPage = 8000 / 240;
    const std::vector<ItemRecord> records = itemsOf(path, pages * perPage);
    Report engine(definition.layout());
    PrintPreviewQueue queue;
    const int laid = layOut(records, engine, &queue);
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
    REPORTPREVIEW(queue);
    std::printf("%.3f %ld %d\n", median(times), peakResidentKiB(), laid);
    return seam.anyMessage() ? 1 : 0;
}
} // namespace

int documentsFigure(const QString& folder, int repetitions);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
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
    if (figure == "startup")
        return startUp(args[1], args[2]);
    installBenchSeam();
    if (figure == "load")
        return load(args[1], number(2));
    if (figure == "save")
        return save(args[1], number(2));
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
    if (figure == "report")
        return report(args[1], number(2), number(3));
    if (figure == "layout")
        return pageLayout(args[1], number(2), number(3));
    if (figure == "preview")
        return preview(args[1], number(2), number(3));
    if (figure == "documents")
        return documentsFigure(args[1], number(2));
    std::fprintf(stderr, "unknown figure %s\n", qPrintable(figure));
    return 2;
}
