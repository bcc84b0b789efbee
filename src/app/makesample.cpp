// Builds the sample inventory at build time: imports the sample CSV file with the
// program's own import into FOLDER/Example.trv.
#include "interchange/csvconversion.h"
#include "platform/ui/batchseam.h"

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
    const QString source = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    QDir::setCurrent(folder);
    // A plain name in the working folder, so the target takes no dot of the path.
    QFile::remove(QStringLiteral("items.csv"));
    QFile::remove(QStringLiteral("items.TRV"));
    if (!QFile::copy(source, QStringLiteral("items.csv")))
        return 1;
    auto seam = std::make_unique<BatchSeam>(QHash<QString, QString>{
        {QStringLiteral("Select File to Convert from .CSV."), QStringLiteral("items.csv")}});
    BatchSeam& batch = *seam;
    Modal::install(std::move(seam));
    FROMCSV();
    QFile::remove(QStringLiteral("items.csv"));
    QFile::remove(QStringLiteral("Example.trv"));
    if (batch.anyMessage() ||
        !QFile::rename(QStringLiteral("items.TRV"), QStringLiteral("Example.trv")))
        return 1;
    return 0;
}
