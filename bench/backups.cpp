// `trovella-bench-backups ITEMFILE REPETITIONS`: the median milliseconds of one backup of
// the item file, open as the main window holds it, into the folder beside it.
#include "storage/backups.h"
#include "storage/fieldnames.h"
#include "storage/itemfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// The item file is opened once and stays open through all the repetitions, each of which is timed
// by itself. A failed open or backup ends the run with 1 and prints no figure.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: trovella-bench-backups ITEMFILE REPETITIONS\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    ItemRecord record;
    ItemFile file(record);
    file.setName(name);
    if (const Result opened = file.open(); !opened) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(errorTextFor(opened.code())));
        return 1;
    }
    std::vector<double> times;
    for (int i = 0; i < std::atoi(argv[2]); ++i) {
        QElapsedTimer timer;
        timer.start();
        // The call to monthsOfBackups lies within the timed span, so its cost counts towards each
        // backup's time.
        if (!backUpItemFile(name, monthsOfBackups(QString::fromLatin1(defaultSettingsFile)))) {
            std::fprintf(stderr, "backup failed: %s (%s)\n", qPrintable(errorText()), qPrintable(fileErrorText()));
            return 1;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    file.close();
    // Removed only after the last repetition, so the removal is in no measured time and later
    // backups meet the folder as earlier ones left it.
    QDir(backupFolderOf(name)).removeRecursively();
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    // Needs the sorted times: of five, times[2] is the median; of four, the mean of times[1] and
    // times[2].
    std::printf("%.1f\n", n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2);
    return 0;
}
