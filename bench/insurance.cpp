// The insurance inventory of items that each have a camera's photo: the time to its first
// page in the preview, to the whole PDF, the peak memory and the PDF's size.
#include "insurance.h"
#include "mustsucceed.h"

#include "benchseam.h"
#include "inventory.h"

#include "platform/report/pagerenderer.h"
#include "platform/report/pdfoutput.h"
#include "reports/insurance.h"
#include "reports/reportdeclarations.h"
#include "storage/fieldnames.h"
#include "storage/inventory.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <random>
#include <sys/resource.h>

namespace {
// Items share these photos in turn: with 20 items, photo0.jpg to photo3.jpg are named three times
// and the other four twice.
constexpr int distinctPhotos = 8;

// A 12-megapixel photo as a camera writes it: fine detail everywhere, so it compresses
// as little as a real one.
void writePhoto(const QString& path, int seed) {
    // The scan lines are written through a QRgb pointer below, so the format must stay one with 32
    // bits a pixel.
    QImage image(4000, 3000, QImage::Format_RGB32);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-24, 24);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A diagonal ramp, shifted by the seed so that the photos differ. At the centre with
            // seed 0 it is (127 + 127 + 0) / 2 = 127; in the last corner with seed 7 it is (254 +
            // 254 + 280) / 2 = 394, so the clamp is needed: qRgb keeps only the low eight bits.
            const int base = (x * 255 / image.width() + y * 255 / image.height() + seed * 40) / 2;
            const auto channel = [&](int shift) {
                return std::clamp(base + shift + noise(random), 0, 255);
            };
            line[x] = qRgb(channel(0), channel(30), channel(-30));
        }
    }
    image.save(path, "JPEG", 90);
}

// Every item of the file names one of the photos.
void givePhotos(const QString& file, const QStringList& photos) {
    ItemRecord item;
    ItemFile items(item);
    items.setName(file);
    mustSucceed(items.open());
    mustSucceed(items.begin());
    mustSucceed(items.set());
    mustSucceed(items.next()); // the header record
    int n = 0;
    std::vector<std::int64_t> positions;
    // The walk ends at the first next() that fails, so that result is not held to mustSucceed. All
    // positions are gathered before the first put, which keeps the rewriting out of the walk.
    while (items.next())
        positions.push_back(items.position());
    for (const std::int64_t position : positions) {
        mustSucceed(items.get(position));
        // The list must not be empty, as its size is the divisor. With eight photos the tenth item
        // has n = 9 and gets photos[1].
        item.photoFile = photos[n++ % photos.size()];
        item.deleted = 0;
        mustSucceed(items.put());
    }
    mustSucceed(items.commit());
    items.close();
}

// Linux gives ru_maxrss in KiB. It is the highest mark of the whole process, so the setup before
// the report counts as well.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

int insuranceInventoryFigures(const QString& folder, int items) {
    QDir().mkpath(folder);
    QStringList photos;
    for (int i = 0; i < distinctPhotos; ++i) {
        const QString path = QDir(folder).absoluteFilePath(QStringLiteral("photo%1.jpg").arg(i));
        // Photos left by an earlier run in the same folder are used again; only the inventory is
        // written anew each time.
        if (!QFileInfo::exists(path))
            writePhoto(path, i);
        photos << path;
    }
    const QString file = QDir(folder).absoluteFilePath(QStringLiteral("insured%1.trv").arg(items));
    writeInventory(file, items);
    givePhotos(file, photos);

    BenchSeam& seam = installBenchSeam();
    QElapsedTimer timer;
    double firstPage = 0, wholePdf = 0;
    Report* running = nullptr;
    // Both window handlers must be in place before runReport, which opens the windows while it
    // runs.
    seam.onWindow(QStringLiteral("Choose Pages to Print"), [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        return d.result();
    });
    const QString pdf = QDir(folder).absoluteFilePath(QStringLiteral("insured%1.pdf").arg(items));
    // The handler captures locals by reference, so it may run only while this function does. It
    // also relies on the closing hook below having set running before the preview opens.
    seam.onWindow(QStringLiteral("Report Preview"), [&](QDialog& d) {
        // The first page as the preview draws it.
        pagePicture(running->page(1), 850);
        // Counted from just before runReport, so it holds the building of the report as well as
        // the drawing of page 1. The PDF has a timer of its own, which starts after this.
        firstPage = double(timer.nsecsElapsed()) / 1e6;
        // The pointers borrow the report's pages, so the report must stay alive until writePdf
        // returns. Pages are numbered from 1.
        std::vector<const Page*> pages;
        for (int n = 1; n <= running->pageCount(); ++n)
            pages.push_back(&running->page(n));
        QElapsedTimer writing;
        writing.start();
        QString reason;
        if (!writePdf(pdf, pages, &reason))
            std::fprintf(stderr, "%s\n", qPrintable(reason));
        wholePdf = double(writing.nsecsElapsed()) / 1e6;
        d.findChild<QToolButton*>(QStringLiteral("EXITBUTTON"))->click();
        return d.result();
    });
    ItemRecord record;
    Inventory inventory(record);
    ReportDefinition definition = insuranceInventory({}, FieldNames{}, inventory);
    // The initialiser takes the definition's own closing step before the assignment replaces it,
    // so the wrapper calls the old step and not itself. The wrapper is the one place where the
    // address of the report is learnt.
    definition.closing = [&running, closing = definition.closing](Report& r) {
        running = &r;
        closing(r);
    };
    inventory.items.setName(file);
    inventory.path = file;
    timer.start();
    runReport(definition, inventory);
    std::printf("%.1f %.1f %ld %lld\n", firstPage, wholePdf, peakResidentKiB(),
                static_cast<long long>(QFileInfo(pdf).size()));
    // firstPage is still 0 if the preview never opened, which counts as a failure just as a
    // message does.
    return seam.anyMessage() || firstPage == 0 ? 1 : 0;
}
