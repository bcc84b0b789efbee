// `trovella-bench-photoitems DIR COUNT MB`: COUNT photos of MB megabytes each, their
// cameras' times in their headers, made into items of an item file shown in the main
// window, as Add Items from Photos makes them. Prints the milliseconds and the peak
// resident memory in KiB.
#include "exifjpeg.h"
#include "mustsucceed.h"

#include "mainwin/controls.h"
#include "mainwin/orvanta.h"
#include "platform/modal.h"
#include "platform/settings.h"
#include "storage/fieldnames.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace {
// The photos are chosen, the room given, the progress window runs for real; a message other
// than the closing one is a failure.
class Seam : public Modal::Seam {
public:
    QStringList photos;
    bool failed = false;
    int message(const QString& text, const QString& title, Modal::Icon icon, int, int) override {
        if (icon != Modal::Icon::None || title != QLatin1String("Add Items from Photos")) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
            failed = true;
        }
        return Modal::Ok;
    }
    bool chooseFile(Modal::FileDialog, const QString&, QString&, const QString&) override {
        return false;
    }
    bool chooseFiles(const QString&, QStringList& paths, const QString&) override {
        paths = photos;
        return true;
    }
    int run(QObject* object) override {
        auto* window = static_cast<QDialog*>(object);
        if (window->windowTitle() == QLatin1String("Add Items from Photos")) {
            window->findChild<QComboBox*>(QStringLiteral("room"))->setCurrentText("Attic");
            return QDialog::Accepted;
        }
        return window->exec();
    }
    [[noreturn]] void halt(const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(3);
    }
};

// A camera's header, then bytes as incompressible as a JPEG's, then its end marker.
void writePhoto(const QString& path, qint64 bytes, unsigned seed) {
    const QByteArray header = jpegWithExif(QStringLiteral("2026:05:01 14:%1:00")
                                               .arg(seed % 60, 2, 10, QLatin1Char('0'))
                                               .toLatin1());
    std::mt19937_64 random(seed);
    QByteArray photo(bytes, Qt::Uninitialized);
    auto* words = reinterpret_cast<std::uint64_t*>(photo.data());
    for (qint64 i = 0; i < bytes / 8; ++i)
        words[i] = random();
    photo.replace(0, header.size() - 2, header.left(header.size() - 2));
    photo[bytes - 2] = char(0xff);
    photo[bytes - 1] = char(0xd9);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(photo);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: trovella-bench-photoitems DIR COUNT MB\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const int count = std::atoi(argv[2]);
    const qint64 bytes = qint64(std::atoi(argv[3])) * 1024 * 1024;
    auto owned = std::make_unique<Seam>();
    Seam& seam = *owned;
    Modal::install(std::move(owned));
    for (int i = 0; i < count; ++i) {
        seam.photos << dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QChar('0')));
        writePhoto(seam.photos.back(), bytes, 20260501 + unsigned(i));
    }
    const QString itemFile = dir.filePath(QStringLiteral("Photos.trv"));
    QFile::remove(itemFile);
    QDir(dir.filePath(QStringLiteral("Photos.files"))).removeRecursively();
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFile);
    mustSucceed(createItemFile(file));
    const QString settings = dir.filePath(QStringLiteral("bench.ini"));
    Settings::put(settings, QStringLiteral("CurrentFile"), QStringLiteral("ZephiraFile"), itemFile);
    Orvanta window(settings);
    window.startUp(QSize(1024, 768));
    QElapsedTimer timer;
    timer.start();
    window.menuItem(Feq::ITEMSFROMPHOTOS)->trigger();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %ld %ld\n", ms, usage.ru_maxrss, window.totalItems());
    return seam.failed || window.totalItems() != count ? 1 : 0;
}
