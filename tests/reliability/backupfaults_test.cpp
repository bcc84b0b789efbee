#include "faultyvfs.h"
#include "filesizelimit.h"
#include "mainwindowfixture.h"

#include "storage/backups.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace {
struct BackupFault {
    const char* name;
    // What keeps backups from being made while it lives.
    std::function<std::shared_ptr<void>()> impose;
};

void PrintTo(const BackupFault& f, std::ostream* os) {
    *os << f.name;
}

class BackupFaults : public MainWindowTest, public testing::WithParamInterface<BackupFault> {
protected:
    void load(const std::function<void()>& expectOnOpen = {}) {
        start(expectOnOpen);
        // The check behind the lists and the removal after it, behind the window too.
        awaitPageCheck();
    }
};

// A backup that cannot be written is told once; the load completes, and the old versions
// it would have held stay in the file.
TEST_P(BackupFaults, AreToldOnceAndTheLoadCompletes) {
    writeItemFile("Items.trv", {{"Lamp", "", "Hall"}, {"Old lamp", "", "Hall", 1}});
    rememberItemFile("Items.trv");
    const QString folder =
        QDir::toNativeSeparators(QDir::current().absoluteFilePath("Items.backups"));
    const std::shared_ptr<void> fault = GetParam().impose();
    load([] { script().expectMessage("Backup Not Made"); });
    EXPECT_EQ(rows(), QStringList{"Lamp (Hall)"});
    const QString told = script().lastMessage().text;
    EXPECT_TRUE(told.contains(folder)) << told.toStdString();
    EXPECT_TRUE(told.contains("Free some space on the disk")) << told.toStdString();
    // Loaded again in the same run: not told again.
    window->openInventory();
    settle();
    EXPECT_EQ(rows(), QStringList{"Lamp (Hall)"});
    EXPECT_EQ(script().messages().size(), 1u);
    window.reset();
    EXPECT_EQ(recordsOf("Items.trv").size(), 3u);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BackupFaults,
    testing::Values(BackupFault{"ReadsFailing",
                                [] {
                                    FaultyVfs::install();
                                    FaultyVfs::arm(FaultyVfs::Call::LongRead, 1, true);
                                    return std::shared_ptr<void>(
                                        nullptr, [](void*) { FaultyVfs::disarm(); });
                                }},
                    BackupFault{"DiskFull",
                                [] {
                                    // Room for the settings file, none for a copy of the items.
                                    const auto size = QFile("Items.trv").size();
                                    return std::static_pointer_cast<void>(
                                        std::make_shared<FileSizeLimit>(rlim_t(size / 2)));
                                }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
} // namespace
