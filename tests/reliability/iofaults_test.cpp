#include "faultyvfs.h"
#include "itemfilecheck.h"
#include "mainwindowfixture.h"

#include "interchange/csvconversion.h"
#include "mainwin/controls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
using FaultyVfs::Call;

// The titles and rooms of the live items, as the list shows them.
QStringList liveRows(const QString& name) {
    QStringList out;
    for (const ItemRecord& r : recordsOf(name))
        if (r.deleted == 0 && !r.title.isBlank())
            out << QStringLiteral("%1 (%2)").arg(r.title.trimmed(), r.room.trimmed());
    out.sort();
    return out;
}

QStringList sorted(QStringList rows) {
    rows.sort();
    return rows;
}

QByteArray digest(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray("(missing)");
}

const std::vector<TestItem> items{{"Atlas", "Books", "Study"}, {"Kite", "", "Garden"}};

class IoFaults;

struct Operation {
    const char* name;
    void (*prepare)(IoFaults&);
    void (*run)(IoFaults&);
    // A file the operation makes: whole, or absent, or refused as unfinished when opened.
    const char* made = nullptr;
    // A file it reads, which must stay as it was.
    const char* kept = nullptr;
    // What the user does again once the fault is gone, after being told it failed.
    void (*again)(IoFaults&) = nullptr;
    // A long operation's injection points are shared out among so many parts.
    int parts = 1;
};

// One operation with one kind of fault, failing once or for good, at every parts-th injection
// point from the first: the cases run side by side.
struct FaultCase {
    const Operation* operation;
    Call call;
    bool persistent;
    int first = 1;
};

std::string caseName(const FaultCase& c) {
    static const char* const calls[] = {"Write", "Sync", "Truncate"};
    std::string name = std::string(c.operation->name) + calls[int(c.call)] +
                       (c.persistent ? "FailingForGood" : "FailingOnce");
    if (c.operation->parts > 1)
        name += "Share" + std::to_string(c.first) + "Of" + std::to_string(c.operation->parts);
    return name;
}

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << caseName(c);
}

struct Figures {
    int injections = 0, corrupt = 0, notShown = 0, disagree = 0, preparationsFailed = 0;
    int partialMade = 0, openFileChanged = 0, keptChanged = 0, lost = 0;
};

class IoFaults : public MainWindowTest, public testing::WithParamInterface<FaultCase> {
public:
    using MainWindowTest::awaitPageCheck;
    using MainWindowTest::choose;
    using MainWindowTest::clickRow;
    using MainWindowTest::press;
    using MainWindowTest::typeInto;
    using MainWindowTest::window;

    // Every run begins from the same files: each is made by make on the case's first run and
    // copied on the later ones, which spares each run the writes and syncs of making it.
    void prepared(const QString& name, const std::function<void()>& make) {
        const QString copy = QStringLiteral("prepared/") + name;
        if (QFile::exists(copy)) {
            ASSERT_TRUE(QFile::copy(copy, name)) << name.toStdString();
            return;
        }
        make();
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("prepared")));
        ASSERT_TRUE(QFile::copy(name, copy)) << name.toStdString();
    }

    // The window started on the test's items.
    void startOnItems() {
        prepared(QStringLiteral("Items.trv"), [] { writeItemFile("Items.trv", items); });
        rememberItemFile("Items.trv");
        start();
    }

protected:
    // One run of the operation with the fault armed; false once the fault no longer fires.
    bool runWithFault(int nth, Figures& figures) {
        const Operation& op = *GetParam().operation;
        QFile::remove("Items.trv");
        if (op.made)
            QFile::remove(op.made);
        if (op.kept)
            QFile::remove(op.kept);
        const std::size_t messagesBeforePrepare = script().messages().size();
        op.prepare(*this);
        // A preparation that showed a message did not set the operation up.
        if (script().messages().size() > messagesBeforePrepare) {
            ++figures.preparationsFailed;
            script().dropUnanswered();
            window.reset();
            return true;
        }
        // The check of the pages behind the lists, and what follows it (the purge, the day's
        // backup), end before the fault is armed, so that they meet no half-done change and
        // each run injects the same faults into the operation alone.
        awaitPageCheck();
        const QStringList before = liveRows("Items.trv");
        const QByteArray keptBefore = op.kept ? digest(op.kept) : QByteArray();
        const std::size_t messagesBefore = script().messages().size();
        FaultyVfs::arm(GetParam().call, nth, GetParam().persistent);
        op.run(*this);
        settle();
        FaultyVfs::disarm();
        if (!FaultyVfs::fired()) {
            window.reset();
            return false;
        }
        ++figures.injections;
        const bool told = script().messages().size() > messagesBefore;
        if (told && op.again) {
            op.again(*this);
            settle();
        }
        const QStringList shown = sorted(rows());
        window.reset();
        const ItemFileCheck check = checkItemFile(QDir::current().absoluteFilePath("Items.trv"));
        const QStringList onDisk = liveRows("Items.trv");
        figures.corrupt += check.integrityOk ? 0 : 1;
        // A made file that opens as whole holds every item; one refused as unfinished
        // must be rebuilt, and the failure that left it must have been told.
        const ItemFileCheck made =
            op.made ? checkItemFile(QDir::current().absoluteFilePath(op.made)) : ItemFileCheck{};
        const bool madeOpens = made.openResult == ErrorCode::None;
        const bool madeWhole = madeOpens && made.integrityOk && liveRows(op.made) == before;
        figures.corrupt += madeOpens && !made.integrityOk ? 1 : 0;
        figures.partialMade += madeOpens && !madeWhole ? 1 : 0;
        // A failure that changed nothing must have been told.
        const bool tookEffect = op.made ? madeWhole : onDisk != before;
        figures.notShown += !told && !tookEffect ? 1 : 0;
        figures.disagree += shown != onDisk ? 1 : 0;
        EXPECT_TRUE(check.integrityOk) << nth;
        EXPECT_TRUE(told || tookEffect) << "fault " << nth << " not told";
        EXPECT_EQ(shown, onDisk) << "fault " << nth;
        if (op.made) {
            figures.openFileChanged += onDisk != before ? 1 : 0;
            EXPECT_TRUE(!madeOpens || madeWhole) << "fault " << nth << ": " << op.made;
            EXPECT_EQ(onDisk, before) << "fault " << nth << ": the open file changed";
        }
        if (told && op.again) {
            figures.lost += onDisk == before ? 1 : 0;
            EXPECT_NE(onDisk, before) << "fault " << nth << ": lost, not done again";
        }
        if (op.kept) {
            figures.keptChanged += digest(op.kept) != keptBefore ? 1 : 0;
            EXPECT_EQ(digest(op.kept), keptBefore) << "fault " << nth << ": " << op.kept;
        }
        return true;
    }
};

TEST_P(IoFaults, AreToldAndLeaveTheScreenAndFileAgreeing) {
    FaultyVfs::install();
    script().acceptEveryMessage();
    const Operation& op = *GetParam().operation;
    Figures figures;
    int points = 0;
    for (int nth = GetParam().first; runWithFault(nth, figures); nth += op.parts)
        ++points;
    std::printf("I/O faults during %s: injection points %d, runs with a fault %d, crashes 0, "
                "corrupt files %d, failures not shown %d, screens disagreeing %d, preparations "
                "refused %d",
                caseName(GetParam()).c_str(), points, figures.injections, figures.corrupt,
                figures.notShown, figures.disagree, figures.preparationsFailed);
    if (op.made)
        std::printf(", made files opening with items missing %d, open files changed %d",
                    figures.partialMade, figures.openFileChanged);
    if (op.kept)
        std::printf(", sources changed %d", figures.keptChanged);
    if (op.again)
        std::printf(", failures that could not be done again %d", figures.lost);
    std::printf("\n");
    EXPECT_EQ(figures.corrupt + figures.notShown + figures.disagree + figures.partialMade +
                  figures.openFileChanged + figures.keptChanged + figures.lost,
              0);
}

void undo(IoFaults& t) {
    t.press(Feq::UNDO);
}

const Operation operations[] = {
    {"Save",
     [](IoFaults& t) {
         t.startOnItems();
         t.typeInto(Feq::MOV_TITLE, "Atlas of the world");
     },
     [](IoFaults& t) { t.press(Feq::SAVE); }, nullptr, nullptr,
     [](IoFaults& t) { t.press(Feq::SAVE); }},
    {"SaveOnRowChange",
     [](IoFaults& t) {
         t.startOnItems();
         t.typeInto(Feq::MOV_TITLE, "Atlas of the world");
     },
     [](IoFaults& t) { t.clickRow(2); }, nullptr, nullptr, [](IoFaults& t) { t.clickRow(2); }},
    {"Delete",
     [](IoFaults& t) {
         t.startOnItems();
         t.clickRow(2);
     },
     [](IoFaults& t) { t.press(Feq::DELETE); }},
    {"LoadPurge",
     [](IoFaults& t) {
         t.startOnItems();
         t.typeInto(Feq::MOV_TITLE, "Atlas of the world");
         t.press(Feq::SAVE);
     },
     // The reload's removal runs behind the window: the operation lasts until it ended.
     [](IoFaults& t) {
         t.window->openInventory();
         t.awaitPageCheck();
     }},
    {"SaveAs",
     [](IoFaults& t) {
         t.startOnItems();
         script().expectFile("Save Trovella File As ...",
                             QDir::current().absoluteFilePath("Copy.trv"));
     },
     [](IoFaults& t) { t.choose(Feq::FILESAVEAS); }, "Copy.trv"},
    {"DropPendingCopy",
     [](IoFaults& t) {
         t.startOnItems();
         t.press(Feq::DUPLICATE);
     },
     [](IoFaults& t) { t.press(Feq::DELETE); }},
    {"UndoSave",
     [](IoFaults& t) {
         t.startOnItems();
         t.typeInto(Feq::MOV_TITLE, "Atlas of the world");
         t.press(Feq::SAVE);
     },
     undo, nullptr, nullptr, undo},
    {"UndoDelete",
     [](IoFaults& t) {
         t.startOnItems();
         t.clickRow(2);
         t.press(Feq::DELETE);
     },
     undo, nullptr, nullptr, undo},
    {"Import",
     [](IoFaults& t) {
         t.startOnItems();
         // A user's export of the items, read while the file is open.
         t.prepared(QStringLiteral("Stock.csv"), [] {
             script().expectWindow("Converting File");
             ASSERT_TRUE(exportToCsv({QStringLiteral("Items.trv"), QStringLiteral("Stock.csv"),
                                      OpenMode::ReadOnly | OpenMode::DenyNone}));
         });
     },
     [](IoFaults& t) {
         script().expectFile("Select File to Convert from .CSV.", "Stock.csv");
         script().expectWindow("Converting File from .CSV");
         t.choose(Feq::CONVERTFROMCSV);
         // No progress window when the new file could not even be made.
         script().dropUnanswered();
     },
     "Stock.TRV", "Stock.csv", nullptr, 4},
};

std::vector<FaultCase> faultCases() {
    std::vector<FaultCase> cases;
    for (const Operation& operation : operations)
        for (Call call : {Call::Write, Call::Sync, Call::Truncate})
            for (bool persistent : {false, true})
                for (int first = 1; first <= operation.parts; ++first)
                    cases.push_back({&operation, call, persistent, first});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Operations, IoFaults, testing::ValuesIn(faultCases()),
                         [](const auto& paramInfo) { return caseName(paramInfo.param); });

class SaveOnClose : public MainWindowTest {};

TEST_F(SaveOnClose, ThatFailsKeepsTheWindowAndItsEditsUntilTheUserDropsThem) {
    FaultyVfs::install();
    startWith(items);
    awaitPageCheck();
    typeInto(Feq::MOV_TITLE, "Atlas of the world");
    FaultyVfs::arm(Call::Write, 1, true);
    for (const int answer : {Modal::No, Modal::Yes}) {
        script().expectMessage("Can't Save Item");
        script().expectMessage("Close", answer);
        EXPECT_EQ(window->close(), answer == Modal::Yes);
        EXPECT_TRUE(script().allAnswered());
        if (answer == Modal::No) {
            EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Atlas of the world");
        }
    }
    FaultyVfs::disarm();
    window.reset();
    EXPECT_EQ(liveRows("Items.trv").size(), items.size());
}
} // namespace
