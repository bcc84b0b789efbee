/*
 * Prints loss claims from a small inventory under a fixed clock and compares the lines, the totals
 * and the spreadsheet with the values in one table. The inventory is written as item records, each
 * with a worth row of the same created date and time, and then closed, so a claim has to read it
 * back from the file. Captured pages are turned into rows of texts, which lets a test compare a
 * whole printed line at once. The clock must be fixed before a claim is made, because the expected
 * ages are counted up to that day.
 */
#include "filebytes.h"
#include "inventory.h"
#include "succeeded.h"
#include "testinventory.h"

#include "platform/stdtime.h"
#include "reports/lossclaim.h"
#include "storage/fieldnames.h"
#include "storage/itemworth.h"

#include <QDateTime>

namespace {
// Both amounts are in hundredths, so 89900 is 899.00. A replacement of 0 comes out as an empty
// cell in the spreadsheet, as the sofa shows.
struct ClaimItem {
    QString title, room, brand, model, serial, quantity, buyDate, store;
    qint64 price = 0;
    qint64 replacement = 0;
    int status = ItemStatus::InTheHome;
};

// Numbered TRV-1 on in this order, each with stamps of its own.
const std::vector<ClaimItem> items{
    {"Television", "Lounge", "Vexa", "V55", "SN-77", "1", "03/15/2020", "Big Box", 89900, 99900},
    {"Sofa", "Lounge", "Koll", "K2", "", "1", "", "Main St", 120000, 0},
    {"Kettle", "Kitchen", "Bolt", "B1", "K-1", "2", "06/20/2025", "Shop", 2550, 3000},
    {"Lamp", "Lounge", "", "", "", "", "01/01/2026", "", 1000, 1500, ItemStatus::Stolen},
    {"Chair", "Lounge", "", "", "", "", "", "", 500, 700, ItemStatus::Sold},
};

void makeClaimInventory() {
    ItemRecord r;
    ItemFile file(r);
    file.setName("Claim.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ClaimItem& c = items[i];
        // One record serves all the adds, so it is cleared first to keep values of the previous
        // item out of fields this loop does not set.
        r.clear();
        r.title = c.title;
        r.room = c.room;
        r.brand = c.brand;
        r.model = c.model;
        r.serial = c.serial;
        r.quantity = c.quantity;
        r.buyDate = c.buyDate;
        r.store = c.store;
        r.buyPrice = Amount::fromHundredths(c.price);
        r.createdDate = 81000;
        // The date is the same for all items, so the time, 1 for the first and 5 for the last,
        // keeps them apart. The worth row below must repeat both values to belong to this item.
        r.createdTime = std::int32_t(i + 1);
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
        WorthRow w{{81000, std::int32_t(i + 1)}};
        w.replacementCost = Amount::fromHundredths(c.replacement);
        w.status = c.status;
        ASSERT_TRUE(writeWorth(file.file(), w));
    }
    file.close();
}

QString money(qint64 hundredths) {
    return Amount::fromHundredths(hundredths).toCurrencyText();
}

class LossClaim : public TrovellaTest, protected WithInventory {
protected:
    void SetUp() override {
        // Ages follow from this day: 03/15/2020 to 06/15/2026 is 6 y 3 m.
        StdTime::setNow([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
        makeClaimInventory();
    }
    void TearDown() override {
        // Drops the fixed clock so that it does not outlast the test.
        StdTime::setNow({});
        TrovellaTest::TearDown();
    }
    // The texts of the line of the page that prints the text, left to right.
    static QStringList lineOf(const std::vector<Page>& pages, const QString& text) {
        // The first page that prints the text decides. With no such page the list is empty, which
        // the tests take to mean that the item is not claimed.
        for (const Page& page : pages)
            if (const TextRun* run = page.find(text)) {
                QStringList line;
                // The strip is one unit high and starts at the top of the found text, so it meets
                // the texts beside it but not the next line. Empty texts are skipped, so an empty
                // cell leaves no gap in the list.
                for (const QString& t : textsWithin(page, QRect(0, run->rect.y(), 20000, 1)))
                    if (!t.isEmpty())
                        line << t;
                return line;
            }
        return {};
    }
    std::vector<Page> print(const ClaimChoices& choices) {
        inventory.items.setName("Claim.trv");
        return capturePages(inventory, lossClaim(choices, FieldNames(), inventory),
                            "Generating Loss Claim");
    }
};

TEST_F(LossClaim, ListsTheChosenItemsAsClaimFormsAskWithTheirTotals) {
    // The numbers are given as 3, 1 to show that the page follows the item numbers and not the
    // order of choice.
    const std::vector<Page> pages = print({{3, 1}, {}, false});
    ASSERT_FALSE(pages.empty());
    for (const Page& page : pages)
        expectEveryTextFits(page);
    EXPECT_EQ(lineOf(pages, "Description"), claimHeadings());
    EXPECT_EQ(lineOf(pages, "Television"),
              (QStringList{"TRV-1", "Television", "Vexa", "V55", "SN-77", "1", "6 y 3 m", "Big Box",
                           "899.00", "999.00"}));
    EXPECT_EQ(lineOf(pages, "Kettle"), (QStringList{"TRV-3", "Kettle", "Bolt", "B1", "K-1", "2",
                                                    "0 y 11 m", "Shop", "25.50", "30.00"}));
    EXPECT_FALSE(lineOf(pages, "Sofa").size());
    // In the order of the numbers, the totals under them.
    EXPECT_LT(pages[0].find("Television")->rect.y(), pages[0].find("Kettle")->rect.y());
    // 899.00 + 25.50 = 924.50 and 999.00 + 30.00 = 1029.00.
    EXPECT_EQ(lineOf(pages, "Total of 2 item(s)"),
              (QStringList{"Total of 2 item(s)", money(items[0].price + items[2].price),
                           money(items[0].replacement + items[2].replacement)}));
}

// A room's claim lists its items, the stolen one too, but not one sold before the loss.
TEST_F(LossClaim, OfARoomListsItsItemsTheStolenTooButNotThoseSold) {
    // The room is given in lower case although the items say "Lounge", so the match must ignore
    // case.
    const std::vector<Page> pages = print({{}, {"lounge"}, true});
    EXPECT_TRUE(lineOf(pages, "Television").size());
    EXPECT_TRUE(lineOf(pages, "Sofa").size());
    EXPECT_TRUE(lineOf(pages, "Lamp").size());
    EXPECT_FALSE(lineOf(pages, "Chair").size());
    EXPECT_FALSE(lineOf(pages, "Kettle").size());
    // The chair's 5.00 stays out: 899.00 + 1200.00 + 10.00 = 2109.00, and the replacements come to
    // 999.00 + 0 + 15.00 = 1014.00.
    EXPECT_EQ(
        lineOf(pages, "Total of 3 item(s)"),
        (QStringList{"Total of 3 item(s)", money(items[0].price + items[1].price + items[3].price),
                     money(items[0].replacement + items[1].replacement + items[3].replacement)}));
    // Chosen by its number, the sold one is claimed.
    EXPECT_TRUE(lineOf(print({{5}, {}, false}), "Chair").size());
}

TEST_F(LossClaim, TheSpreadsheetHoldsTheSameSchedule) {
    // Numbers and rooms add up: the kettle comes in by its number, the other three by their room,
    // and the sold chair is left out. The prices sum to 2134.50, the replacements to 1044.00.
    const Result written = writeClaimSpreadsheet("Claim.trv", {{3}, {"Lounge"}, false}, "c.csv");
    // Stops here with the reason if writing failed, before the file is compared.
    ASSERT_TRUE(written) << written.message().toStdString();
    EXPECT_EQ(QString::fromUtf8(bytesOf("c.csv")),
              "\"Item Number\",\"Description\",\"Brand\",\"Model\",\"Serial\",\"Quantity\","
              "\"Age\",\"Where Bought\",\"Purchase Price\",\"Replacement Cost\"\r\n"
              "\"TRV-1\",\"Television\",\"Vexa\",\"V55\",\"SN-77\",\"1\",\"6 y 3 m\","
              "\"Big Box\",\"899.00\",\"999.00\"\r\n"
              "\"TRV-2\",\"Sofa\",\"Koll\",\"K2\",\"\",\"1\",\"\",\"Main St\",\"1200.00\",\"\"\r\n"
              "\"TRV-3\",\"Kettle\",\"Bolt\",\"B1\",\"K-1\",\"2\",\"0 y 11 m\",\"Shop\","
              "\"25.50\",\"30.00\"\r\n"
              "\"TRV-4\",\"Lamp\",\"\",\"\",\"\",\"\",\"0 y 5 m\",\"\",\"10.00\",\"15.00\"\r\n"
              "\"Total\",\"4 item(s)\",\"\",\"\",\"\",\"\",\"\",\"\",\"2134.50\",\"1044.00\"\r\n");
}

// A month counts once its day is reached: 06/16/2025 is one day short of a year and gives 0 y 11
// m. Empty, unreadable and future dates give an empty age.
TEST(ClaimAge, CountsWholeMonthsFromTheBuyDate) {
    const long today = StdTime::dayNumber(QDate(2026, 6, 15));
    const std::pair<const char*, const char*> cases[] = {
        {"06/15/2026", "0 y 0 m"},
        {"06/16/2025", "0 y 11 m"},
        {"06/15/2025", "1 y 0 m"},
        {"2016-01-31", "10 y 4 m"},
        {"", ""},
        {"some day", ""},
        {"07/01/2026", ""},
    };
    for (const auto& [bought, age] : cases)
        EXPECT_EQ(ageOf(bought, today), age) << bought;
    // A day number written as text is read as a date too.
    EXPECT_EQ(ageOf(QString::number(StdTime::dayNumber(QDate(2020, 6, 1))), today), "6 y 0 m");
}
} // namespace
