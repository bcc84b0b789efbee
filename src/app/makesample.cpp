// Builds the sample inventory at build time: imports the sample CSV file with the
// program's own import into FOLDER/Example.trv, and keeps the photos its items name (in
// FOLDER/photos) with it, as a user's inventory keeps them.
#include "interchange/csvconversion.h"
#include "platform/ui/batchseam.h"
#include "storage/photopaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: trovella-make-sample ITEMS.csv FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    const CsvConversionOptions sample{QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath(),
                                      QDir(folder).absoluteFilePath(QStringLiteral("Example.trv"))};
    QFile::remove(sample.target);
    auto seam = std::make_unique<BatchSeam>(QHash<QString, QString>{});
    BatchSeam& batch = *seam;
    Modal::install(std::move(seam));
    // A text cut to fit is a fault of the sample too.
    if (const Result imported = importFromCsv(sample); !imported || batch.anyMessage())
        return 1;
    if (const QString failure = copyPhotoPathsTo(sample.target, sample.target);
        !failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    return 0;
}
