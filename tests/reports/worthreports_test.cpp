/*
 * Checks the reports on warranties, items not seen, items gone and appraisals, and that another
 * report hides the items gone unless told to show them. Each test writes items with their worth
 * rows to "Worth.trv", prints one report from that file and compares its lines as lists of texts.
 * The clock is held at 2026-06-15, because what counts as expired depends on the current day. The
 * file has to be written before anything is printed from it.
 */
#include "inventory.h"
#include "succeeded.h"
#include "testinventory.h"

#include "platform/stdtime.h"
#include "reports/worthreports.h"
#include "storage/fieldnames.h"
#include "storage/itemworth.h"

#include <QDateTime>

namespace {
long day(int y, int m, int d) {
    return StdTime::dayNumber(QDate(y, m, d));
}

struct WorthItem {
    QString title;
    // Tests leave these stamps unset, since makeWorthInventory() overwrites them.
    WorthRow worth; // its stamps are given here
};

// An item file of the items, each with stamps of its own and its worth, left closed.
void makeWorthInventory(std::vector<WorthItem> items) {
    ItemRecord r;
    // The file works on r, so the fields set on r in the loop are the ones add() stores.
    ItemFile file(r);
    file.setName("Worth.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        r.clear();
        r.title = items[i].title;
        r.room = "Hall";
        r.createdDate = 81000;
        // All items share one date, so the time i + 1 is what tells them apart.
        r.createdTime = std::int32_t(i + 1);
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
        // The worth row names its item by the same date and time as the record above. If the two
        // pairs differed, the row would not belong to the item just added.
        items[i].worth.item = {81000, std::int32_t(i + 1)};
        ASSERT_TRUE(writeWorth(file.file(), items[i].worth));
    }
    file.close();
}

WorthRow warrantyTo(long ends) {
    WorthRow w;
    w.warrantyEnds = std::int32_t(ends);
    return w;
}

// The status can be given too, so that a test can pair an old sighting with an item that is no
// longer in the home.
WorthRow seenOn(long seen, int status = ItemStatus::InTheHome) {
    WorthRow w;
    w.lastSeen = std::int32_t(seen);
    w.status = status;
    return w;
}

WorthRow ofStatus(int status, long since) {
    WorthRow w;
    w.status = status;
    w.statusDate = std::int32_t(since);
    return w;
}

WorthRow appraisedOn(long on, qint64 value) {
    WorthRow w;
    w.appraisalDate = std::int32_t(on);
    // In hundredths: 90050 prints as $900.50.
    w.appraisedValue = Amount::fromHundredths(value);
    w.appraiser = "Hollis";
    return w;
}

// The lines the pages print, top to bottom, each its texts left to right.
std::vector<QStringList> linesOf(const std::vector<Page>& pages) {
    std::vector<QStringList> lines;
    for (const Page& page : pages) {
        // A new map for each page keeps lines at the same height on different pages apart. Blank
        // runs are left out, so a line without a mark such as "EXPIRED" simply has one text fewer.
        std::map<int, std::vector<TextRun>> byLine;
        for (const TextRun& run : page.texts())
            if (!run.text.isEmpty())
                byLine[run.rect.y()].push_back(run);
        for (auto& [y, runs] : byLine) {
            std::sort(runs.begin(), runs.end(),
                      [](const TextRun& a, const TextRun& b) { return a.rect.x() < b.rect.x(); });
            QStringList line;
            for (const TextRun& run : runs)
                line << run.text;
            lines.push_back(line);
        }
        // Each test that reads its lines through here also checks that the printed texts fit.
        expectEveryTextFits(page);
    }
    return lines;
}

// The lines that print one of the titles, in order.
std::vector<QStringList> itemLines(const std::vector<Page>& pages, const QStringList& titles) {
    // Headings and captions drop out because none of their texts equals a title. Tests pass the
    // titles of items that must not appear as well, so that such an item would show up as an extra
    // line.
    std::vector<QStringList> found;
    for (const QStringList& line : linesOf(pages))
        if (std::any_of(line.begin(), line.end(),
                        [&](const QString& t) { return titles.contains(t); }))
            found.push_back(line);
    return found;
}

class WorthReports : public TrovellaTest, protected WithInventory {
protected:
    void SetUp() override {
        // Fixed before a report is built, so that "today" is the same on each run.
        StdTime::setNow([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
        names.load();
    }
    void TearDown() override {
        // Takes the fixed time away again, so that it does not carry over into later tests.
        StdTime::setNow({});
        TrovellaTest::TearDown();
    }
    // The argument since matters to the NotSeen report; the other tests leave it at 0.
    std::vector<Page> print(WorthReport which, long since = 0) {
        inventory.items.setName("Worth.trv");
        return capturePages(inventory, worthReport(which, names, since));
    }
    FieldNames names;
};

TEST_F(WorthReports, WarrantiesSoonestFirstThosePastMarked) {
    // The dates lie on both sides of today, 2026-06-15: a warranty that ended yesterday is marked,
    // while one that ends today is not yet expired. Kettle has no warranty date and is left out.
    makeWorthInventory({{"Fridge", warrantyTo(day(2027, 1, 1))},
                        {"Drill", warrantyTo(day(2026, 6, 14))},
                        {"Kettle", {}},
                        {"Radio", warrantyTo(day(2026, 6, 15))}});
    const QStringList titles{"Fridge", "Drill", "Kettle", "Radio"};
    EXPECT_EQ(itemLines(print(WorthReport::Warranties), titles),
              (std::vector<QStringList>{{"06/14/2026", "EXPIRED", "Drill", "Hall"},
                                        {"06/15/2026", "Radio", "Hall"},
                                        {"01/01/2027", "Fridge", "Hall"}}));
}

TEST_F(WorthReports, NotSeenSinceTheDayAskedNeverSeenFirst) {
    // Fridge was seen one day after the day asked and drops out. Radio was seen longest ago, but
    // its status is Lost, so it is not listed either.
    makeWorthInventory({{"Fridge", seenOn(day(2026, 1, 1))},
                        {"Drill", seenOn(day(2025, 3, 1))},
                        {"Kettle", {}},
                        {"Radio", seenOn(day(2025, 1, 1), ItemStatus::Lost)}});
    const std::vector<Page> pages = print(WorthReport::NotSeen, day(2025, 12, 31));
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].find("Not Seen Since 12/31/2025"));
    EXPECT_EQ(
        itemLines(pages, {"Fridge", "Drill", "Kettle", "Radio"}),
        (std::vector<QStringList>{{"never", "Kettle", "Hall"}, {"03/01/2025", "Drill", "Hall"}}));
}

TEST_F(WorthReports, ItemsGoneByStatusThenDate) {
    WorthRow lent = ofStatus(ItemStatus::Lent, day(2026, 1, 1));
    WorthRow stolen = ofStatus(ItemStatus::Stolen, day(2026, 2, 1));
    stolen.statusNote = "from the car";
    // Bike's date is earlier than Sofa's, yet it comes last, which shows that status is compared
    // before date. Ladder is lent, which does not count as gone.
    makeWorthInventory({{"Bike", stolen},
                        {"Ladder", lent},
                        {"Sofa", ofStatus(ItemStatus::Sold, day(2026, 3, 1))},
                        {"Desk", ofStatus(ItemStatus::Sold, day(2025, 3, 1))}});
    EXPECT_EQ(itemLines(print(WorthReport::Gone), {"Bike", "Ladder", "Sofa", "Desk"}),
              (std::vector<QStringList>{{"Sold", "03/01/2025", "Desk", "Hall"},
                                        {"Sold", "03/01/2026", "Sofa", "Hall"},
                                        {"Stolen", "02/01/2026", "Bike", "Hall", "from the car"}}));
}

TEST_F(WorthReports, AppraisalsOldestFirst) {
    // Written newest first, so the expected order cannot come from the order of writing. Vase has
    // no appraisal and is left out.
    makeWorthInventory({{"Ring", appraisedOn(day(2024, 5, 1), 250000)},
                        {"Vase", {}},
                        {"Clock", appraisedOn(day(2019, 5, 1), 90050)}});
    EXPECT_EQ(itemLines(print(WorthReport::Appraisals), {"Ring", "Vase", "Clock"}),
              (std::vector<QStringList>{{"05/01/2019", "$900.50", "Hollis", "Clock"},
                                        {"05/01/2024", "$2,500.00", "Hollis", "Ring"}}));
}

// Every other report leaves the items gone out unless they are asked for.
TEST_F(WorthReports, OtherReportsLeaveTheItemsGoneOutUnlessShown) {
    makeWorthInventory({{"Bike", ofStatus(ItemStatus::Stolen, 0)},
                        {"Ladder", ofStatus(ItemStatus::Lent, 0)},
                        {"Sofa", {}}});
    const QStringList titles{"Bike", "Ladder", "Sofa"};
    // Returns the leftmost text of each line, which in the Title report is the title. The file
    // name is set here because this report does not go through print().
    const auto printed = [&](bool showGone) {
        ReportDefinition report = shortReport(ShortReport::Title, names);
        report.showGone = showGone;
        inventory.items.setName("Worth.trv");
        QStringList found;
        for (const QStringList& line : itemLines(capturePages(inventory, report), titles))
            found << line.first();
        return found;
    };
    EXPECT_EQ(printed(false), (QStringList{"Ladder", "Sofa"}));
    EXPECT_EQ(printed(true), (QStringList{"Bike", "Ladder", "Sofa"}));
}
} // namespace
