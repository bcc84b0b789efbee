#include "scriptedseam.h"
#include "tempfolder.h"

#include "platform/stdtime.h"
#include "platform/ui/pageprinter.h"
#include "storage/itemfile.h"

#include <cstdio>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

#include <memory>

namespace {
ScriptedSeam* currentSeam = nullptr;

// Before each test: a fresh script, a folder of its own, the real clock, no printer.
class PerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        auto seam = std::make_unique<ScriptedSeam>();
        currentSeam = seam.get();
        Modal::install(std::move(seam));
        folder_ = std::make_unique<TempFolder>();
        StdTime::setNow({});
        setPrinterLookup([] { return std::unique_ptr<QPrinter>(); });
    }
    void OnTestEnd(const testing::TestInfo&) override { folder_.reset(); }
    std::unique_ptr<TempFolder> folder_;
};
} // namespace

ScriptedSeam& script() {
    return *currentSeam;
}

// "--hold-item-file PATH": another process that keeps an item file open until killed.
int holdItemFile(const char* path) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(QString::fromLocal8Bit(path));
    std::printf("%ld\n", file.open().code());
    std::fflush(stdout);
    for (;;)
        pause();
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--hold-item-file")
        return holdItemFile(argv[2]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The desktop's default size, the one the layouts were drawn at; a test of another size
    // sets its own.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new PerTest);
    return RUN_ALL_TESTS();
}
