#include "faultyvfs.h"
#include "filesizelimit.h"
#include "fixture.h"
#include "numbereditems.h"
#include "succeeded.h"

#include "interchange/csvconversion.h"
#include "storage/itemfile.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <unistd.h>

// Every rename of the process passes here: whether its target was there at that moment is
// noted, and the next one fails when asked.
namespace {
struct RenameWatch {
    QString target;
    bool failNext = false;
    std::vector<bool> targetThere;
} watch;

bool renameGoesOn(const char* to) {
    if (watch.target.isEmpty() || QDir::current().absoluteFilePath(QFile::decodeName(to)) !=
                                      QDir::current().absoluteFilePath(watch.target))
        return true;
    watch.targetThere.push_back(QFile::exists(watch.target));
    if (!std::exchange(watch.failNext, false))
        return true;
    errno = EIO;
    return false;
}
} // namespace

extern "C" int rename(const char* from, const char* to) {
    static const auto real =
        reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    return renameGoesOn(to) ? real(from, to) : -1;
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) {
    static const auto real =
        reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned int)>(
            dlsym(RTLD_NEXT, "renameat2"));
    return renameGoesOn(to) ? real(fromFolder, from, toFolder, to, flags) : -1;
}

namespace {
using FaultyVfs::Call;

QByteArray digest(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray("(missing)");
}

QStringList filesHere() {
    return QDir::current().entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void writeItems(const QString& name, int count, const QString& title) {
    writeNumberedItems(name, count, [&title](ItemRecord& r, int i) {
        r.title = QStringLiteral("%1 %2").arg(title).arg(i);
        r.history = QString(500, QLatin1Char('c'));
    });
}

void writeCsvOf(const QString& csv, int count, const QByteArray& after = {}) {
    writeItems("Source.trv", count, "New");
    script().expectWindow("Converting File");
    ASSERT_TRUE(exportToCsv({QStringLiteral("Source.trv"), csv}));
    QFile::remove("Source.trv");
    QFile file(csv);
    file.open(QIODevice::Append);
    file.write(after);
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Root writes any file whatever its mode, but not one marked immutable.
void setWritable(const QString& name, bool writable) {
    if (runningAsRoot())
        QProcess::execute(QStringLiteral("chattr"), {writable ? "-i" : "+i", name});
    else
        QFile::setPermissions(name,
                              writable ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner);
}

// Replacing Home.trv: with the fault, the old file stays byte for byte and nothing is left
// beside it; the user is told.
struct Fault {
    const char* name;
    std::function<void()> arm;
    // Whether the fault came about, once the replacement ran.
    std::function<bool()> came;
    // Refused before anything is converted; other faults come during the conversion.
    bool refusedAtOnce = false;
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

std::unique_ptr<FileSizeLimit> sizeLimit;

const Fault renameFails{"RenameFails", [] { watch.failNext = true; },
                        [] { return watch.targetThere.size() == 1; }};
const Fault readOnlyTarget{"ReadOnlyTarget", [] { setWritable("Home.trv", false); },
                           [] { return true; }, true};
// An import writes the new file through the storage engine.
const Fault importFaults[] = {
    {"WriteFails", [] { FaultyVfs::arm(Call::Write, 3, true); }, FaultyVfs::fired},
    {"SyncFails", [] { FaultyVfs::arm(Call::Sync, 1, true); }, FaultyVfs::fired},
    renameFails,
    readOnlyTarget,
};
// Save As reads the old file through the storage engine and writes its bytes itself.
const Fault saveAsFaults[] = {
    {"ReadFails", [] { FaultyVfs::arm(Call::LongRead, 1, true); }, FaultyVfs::fired},
    {"DiskFull",
     [] { sizeLimit = std::make_unique<FileSizeLimit>(rlim_t(QFile("Other.trv").size() / 2)); },
     [] { return true; }},
    renameFails,
    readOnlyTarget,
};

enum class Replacing { Import, SaveAs };

void PrintTo(Replacing how, std::ostream* os) {
    *os << (how == Replacing::Import ? "import" : "Save As");
}

class ReplacingAFile : public TrovellaTestWithParam<std::tuple<Replacing, Fault>> {
protected:
    void SetUp() override {
        FaultyVfs::install();
        writeItems("Home.trv", 40, "Old");
        watch = RenameWatch{QStringLiteral("Home.trv"), false, {}};
    }
    void TearDown() override {
        FaultyVfs::disarm();
        sizeLimit.reset();
        watch = RenameWatch{};
        setWritable("Home.trv", true);
        TrovellaTest::TearDown();
    }
};

// The new version of Home.trv, as a CSV file or an item file of 60 items.
void writeNewVersion(Replacing how) {
    if (how == Replacing::Import)
        writeCsvOf("Stock.csv", 60);
    else
        writeItems("Other.trv", 60, "New");
}

// Runs the replacement of Home.trv by its new version, with the fault if one is given;
// true when it was told to have failed.
bool replaceHome(Replacing how, const Fault* fault = nullptr) {
    if (how == Replacing::Import) {
        script().expectMessage("Replace File", Modal::Yes);
        if (fault && fault->refusedAtOnce) {
            fault->arm();
        } else {
            script().expectWindow("Converting File from .CSV", [fault](QDialog& window) {
                if (fault)
                    fault->arm();
                return window.exec();
            });
        }
        if (fault)
            script().expectMessage("");
        const std::size_t before = script().messages().size();
        const Result imported =
            importFromCsv({QStringLiteral("Stock.csv"), QStringLiteral("Home.trv")});
        FaultyVfs::disarm();
        const bool told = script().messages().size() > before + 1;
        EXPECT_EQ(imported.ok(), !told) << imported.message().toStdString();
        return told;
    }
    ItemRecord r;
    ItemFile other(r);
    other.setName("Other.trv");
    if (fault)
        fault->arm();
    const Result copied = other.copyTo("Home.trv");
    FaultyVfs::disarm();
    sizeLimit.reset();
    return copied.code() != ErrorCode::None;
}

TEST_P(ReplacingAFile, NeverDestroysTheOldOneFirst) {
    const auto& [how, fault] = GetParam();
    writeNewVersion(how);
    const QByteArray before = digest("Home.trv");
    const QStringList filesBefore = filesHere();
    EXPECT_TRUE(replaceHome(how, &fault)) << "the failure was not told";
    EXPECT_TRUE(fault.came());
    EXPECT_EQ(digest("Home.trv"), before);
    EXPECT_EQ(filesHere(), filesBefore);
}

std::string nameOf(const testing::TestParamInfo<std::tuple<Replacing, Fault>>& paramInfo) {
    return std::string(std::get<0>(paramInfo.param) == Replacing::Import ? "Import" : "SaveAs") +
           "_" + std::get<1>(paramInfo.param).name;
}

INSTANTIATE_TEST_SUITE_P(Faults, ReplacingAFile,
                         testing::Combine(testing::Values(Replacing::Import),
                                          testing::ValuesIn(importFaults)),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(SaveAsFaults, ReplacingAFile,
                         testing::Combine(testing::Values(Replacing::SaveAs),
                                          testing::ValuesIn(saveAsFaults)),
                         nameOf);

class ReplacingAFileWhole : public TrovellaTestWithParam<Replacing> {
protected:
    void SetUp() override {
        writeItems("Home.trv", 40, "Old");
        watch = RenameWatch{QStringLiteral("Home.trv"), false, {}};
    }
    void TearDown() override {
        watch = RenameWatch{};
        TrovellaTest::TearDown();
    }
};

// The new file takes the name in one rename onto the old one: at no moment is there none.
TEST_P(ReplacingAFileWhole, IsOneRenameOntoTheOldFile) {
    writeNewVersion(GetParam());
    // Others may read it: the new file keeps that.
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                             QFile::ReadOther | QFile::ReadUser | QFile::WriteUser;
    QFile::setPermissions("Home.trv", permissions);
    EXPECT_FALSE(replaceHome(GetParam()));
    EXPECT_EQ(watch.targetThere, std::vector<bool>{true});
    EXPECT_EQ(QFile::permissions("Home.trv"), permissions);
    ItemRecord r;
    ItemFile home(r);
    home.setName("Home.trv");
    ASSERT_EQ(home.open().code(), ErrorCode::None);
    EXPECT_EQ(home.records(), 61);
}

INSTANTIATE_TEST_SUITE_P(Both, ReplacingAFileWhole,
                         testing::Values(Replacing::Import, Replacing::SaveAs),
                         [](const auto& paramInfo) {
                             return std::string(paramInfo.param == Replacing::Import ? "Import"
                                                                                     : "SaveAs");
                         });

// A crash while the new file was built left it beside the old one: the next replacement
// takes it away.
TEST_P(ReplacingAFileWhole, TakesAwayANewFileACrashLeft) {
    writeNewVersion(GetParam());
    const QStringList filesBefore = filesHere();
    for (const char* left : {".Home.trv.new-Ab12Cd", ".Home.trv.new-Ab12Cd-journal"}) {
        QFile f(left);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left by a crash");
    }
    EXPECT_FALSE(replaceHome(GetParam()));
    EXPECT_EQ(filesHere(), filesBefore);
}

// A malformed line stops the import: the file it was to replace stays as it was.
TEST(ReplacingAFileByImport, StopsAtAMalformedLineLeavingTheOldFile) {
    writeItems("Home.trv", 40, "Old");
    writeCsvOf("Stock.csv", 30, "\"Chair\",\"\",1\r\n");
    const QByteArray before = digest("Home.trv");
    const QStringList filesBefore = filesHere();
    script().expectMessage("Replace File", Modal::Yes);
    script().expectWindow("Converting File from .CSV");
    script().expectMessage("Invalid Line");
    const Result imported =
        importFromCsv({QStringLiteral("Stock.csv"), QStringLiteral("Home.trv")});
    EXPECT_EQ(imported.code(), ErrorCode::InvalidDataFile);
    EXPECT_EQ(imported.file(), QStringLiteral("Stock.csv"));
    EXPECT_EQ(imported.message(), script().lastMessage().text);
    EXPECT_TRUE(script().lastMessage().text.endsWith(
        "The conversion stopped there: Home.trv was left as it was."))
        << script().lastMessage().text.toStdString();
    EXPECT_EQ(digest("Home.trv"), before);
    EXPECT_EQ(filesHere(), filesBefore);
    script().failUnanswered();
}
} // namespace
