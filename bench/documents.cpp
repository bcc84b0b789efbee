// Documents: `trovella-bench documents DIR REPS` adds 100 phone-sized photos to one item
// and loads an inventory of 10,000 items with and without 10,000 documents, printing the
// add's milliseconds, the peak resident memory in KiB, and the two loads' medians.
#include "inventory.h"
#include "mustsucceed.h"
#include "timing.h"

#include "mainwin/orvanta.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {
constexpr int photos = 100;
constexpr qint64 photoBytes = 4 * 1024 * 1024;

// Bytes as incompressible as a JPEG's, between its start and end markers.
void writePhoto(const QString& path, unsigned seed) {
    std::mt19937_64 random(seed);
    QByteArray bytes(photoBytes, Qt::Uninitialized);
    auto* words = reinterpret_cast<std::uint64_t*>(bytes.data());
    for (qint64 i = 0; i < photoBytes / 8; ++i)
        words[i] = random();
    bytes[0] = char(0xff);
    bytes[1] = char(0xd8);
    bytes[photoBytes - 2] = char(0xff);
    bytes[photoBytes - 1] = char(0xd9);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

double addPhotos(const QString& folder) {
    QStringList paths;
    for (int i = 0; i < photos; ++i) {
        paths << QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QChar('0')));
        writePhoto(paths.back(), 20261221 + i);
    }
    ItemRecord record;
    ItemFile file(record);
    file.setName(QDir(folder).filePath(QStringLiteral("Photos.trv")));
    mustSucceed(createItemFile(file));
    mustSucceed(file.open());
    QElapsedTimer timer;
    timer.start();
    const QString failure = Documents(file.file()).add({80000, 1}, paths);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!failure.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    return ms;
}

// Ten thousand documents, one for each item, as rows: their files are not read by a load.
void addDocumentRows(const QString& path) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(path);
    mustSucceed(file.open());
    std::vector<ItemIdentity> items;
    Result read = file.set();
    while (read && (read = file.next()))
        items.push_back(identityOf(record));
    Documents documents(file.file());
    mustSucceed(file.begin());
    for (std::size_t i = 0; i < 10000; ++i) {
        Document d;
        d.item = items[i % items.size()];
        d.hash = QString::number(i, 16).rightJustified(64, QLatin1Char('0'));
        d.kind = DocumentKind::Photo;
        d.fileName = QStringLiteral("IMG_%1.jpg").arg(i);
        d.size = photoBytes;
        documents.insert(d);
    }
    mustSucceed(file.commit());
}

// The medians of the loads of two files, which take turns in one window, three times as
// many as asked each: a slower moment of the machine falls on both alike.
std::pair<double, double> loadMedians(const QString& first, const QString& second,
                                      int repetitions) {
    auto window = std::make_unique<Orvanta>(QString::fromLatin1(defaultSettingsFile));
    window->show();
    window->inventory().path = first;
    window->openInventory();
    mustSucceed(window->inventory().items.file().pagesChecked());
    QCoreApplication::processEvents();
    std::vector<double> times[2];
    for (int i = 0; i < 6 * repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        window->inventory().items.close();
        window->inventory().path = i % 2 ? first : second;
        window->openInventory();
        QCoreApplication::processEvents();
        times[(i + 1) % 2].push_back(double(timer.nsecsElapsed()) / 1e6);
        // The check behind this load ends before the next one is timed, as a user's window
        // has long ended it before the next open; else it shares the cores with that load.
        mustSucceed(window->inventory().items.file().pagesChecked());
        QCoreApplication::processEvents();
    }
    window->inventory().items.close();
    return {median(times[0]), median(times[1])};
}
} // namespace

int documentsFigure(const QString& folder, int repetitions) {
    const double addMs = addPhotos(folder);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const QString without = QDir(folder).filePath(QStringLiteral("Without.trv"));
    const QString with = QDir(folder).filePath(QStringLiteral("With.trv"));
    writeInventory(without, 10000);
    QFile::copy(without, with);
    addDocumentRows(with);
    const auto [loadWithout, loadWith] = loadMedians(without, with, repetitions);
    std::printf("%.3f %ld %.3f %.3f\n", addMs, usage.ru_maxrss, loadWithout, loadWith);
    return 0;
}
