/*
 * Makes one write or sync fail while a version-1 item file is being upgraded: the first such call,
 * then the second, and so on until a round ends with no fault fired. Each round writes a fresh old
 * file and arms the fault just before the open. That open either succeeds with an upgraded file or
 * fails, and then a second open without faults has to complete the upgrade.
 */
#include "faultyvfs.h"
#include "fixture.h"
#include "olditemfile.h"
#include "succeeded.h"

#include "storage/itemfile.h"

#include <QFile>

namespace {
using FaultyVfs::Call;

const QStringList items{"Lamp", "Sofa", "Piano", "Clock"};

struct Fault {
    const char* name;
    Call call;
    bool persistent;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Fault's namespace;
// otherwise failures show the parameter as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

class InterruptedUpgrade : public TrovellaTestWithParam<Fault> {
protected:
    void SetUp() override { FaultyVfs::install(); }
    void TearDown() override {
        FaultyVfs::disarm();
        TrovellaTestWithParam<Fault>::TearDown();
    }
};
} // namespace

// Whichever write or sync of the upgrade fails, the file stays a whole version-1
// file with every item, which the next open upgrades.
TEST_P(InterruptedUpgrade, LeavesAWholeVersion1File) {
    const Fault& fault = GetParam();
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        QFile::remove("Old.trv");
        writeVersion1ItemFile("Old.trv", items);
        ItemRecord r;
        ItemFile file(r);
        file.setName("Old.trv");
        // Armed after the old file is written, so that the fault cannot hit the writing of it.
        FaultyVfs::arm(fault.call, nth, fault.persistent);
        const Result opened = file.open();
        const long failure = opened.code();
        FaultyVfs::disarm();
        // Nothing fired means that the open made fewer than nth such calls: each has had its turn,
        // and the loop can end.
        if (!FaultyVfs::fired()) {
            ASSERT_EQ(failure, ErrorCode::None);
            EXPECT_EQ(file.file().upgradedFrom(), 1);
            EXPECT_EQ(titlesOf(file), items);
            EXPECT_GT(nth, 1) << "no fault was ever injected";
            break;
        }
        if (failure == ErrorCode::None) {
            // The fault was survived: the file is upgraded and whole.
            EXPECT_EQ(file.file().version(), itemFileDeclaration().currentVersion());
            EXPECT_EQ(titlesOf(file), items);
            continue;
        }
        EXPECT_FALSE(file.isOpen());
        EXPECT_NE(storedVersionOf("Old.trv"), itemFileDeclaration().currentVersion() + 1);
        // The same object opens again, now without a fault; an upgradedFrom of 1 shows that the
        // file still held version 1.
        ASSERT_EQ(file.open().code(), ErrorCode::None);
        EXPECT_EQ(file.file().upgradedFrom(), 1) << "the failed upgrade changed the file";
        EXPECT_EQ(titlesOf(file), items);
        file.close();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, InterruptedUpgrade,
                         testing::Values(Fault{"WriteFailingOnce", Call::Write, false},
                                         Fault{"WriteFailingForGood", Call::Write, true},
                                         Fault{"SyncFailingOnce", Call::Sync, false},
                                         Fault{"SyncFailingForGood", Call::Sync, true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
