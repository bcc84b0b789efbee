// The insurance inventory's pages on small item files made for each case.
#include "inventory.h"
#include "turnedphoto.h"

#include "reports/insurance.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"

#include <QFile>
#include <sys/stat.h>

namespace {
struct HomeItem {
    QString title;
    QString room = "Hall";
    QString quantity{};
    qint64 value = 0; // hundredths
    QString description{};
    QString photo{};
    bool deleted = false;
};

// An item file of these items after its header record, left closed.
void makeHome(const std::vector<HomeItem>& items) {
    ZEPHIRA.setName("Home.trv");
    createItemFile(ZEPHIRA);
    ZEPHIRA.open();
    ZEPHIRA.begin();
    for (const HomeItem& i : items) {
        MOV.clear();
        MOV.TITLE = i.title;
        MOV.ARTIST = i.room;
        MOV.PRODUCER = i.quantity;
        MOV.VALUE = Amount::fromHundredths(i.value);
        MOV.SONGS = i.description;
        MOV.GRAPHICFILE = i.photo;
        MOV.DELETED = i.deleted;
        BUILDKEYS();
        ZEPHIRA.add();
    }
    ZEPHIRA.commit();
    ZEPHIRA.close();
}

// The texts on the same line as the given one, left to right.
QStringList lineOf(const Page& page, const QString& text) {
    const TextRun* run = page.find(text);
    return run ? textsWithin(page, QRect(0, run->rect.y(), page.size.width(), 1)) : QStringList();
}

// The heading of an item's page: 13 points bold.
const TextRun* itemHeading(const Page& page) {
    for (const TextRun& run : page.texts())
        if (run.font.points == 13 && run.font.bold)
            return page.find(run.text);
    return nullptr;
}

// The first text run of the page whose text starts so; null when none.
const TextRun* startingWith(const Page& page, const QString& start) {
    for (const PageItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text.startsWith(start))
            return run;
    return nullptr;
}

class InsurancePages : public TrovellaTest {
protected:
    void SetUp() override {
        loadFieldNames();
        INSURANCECHOICES = {};
        ZEPHIRAFILE = "Home.trv";
    }
    void TearDown() override {
        ZEPHIRAFILE.clear();
        TrovellaTest::TearDown();
    }
    std::vector<Page> print() {
        ZEPHIRA.setName("Home.trv");
        return capturePages(insuranceInventory(), "Generating Insurance Inventory");
    }
};
} // namespace

// The cover and the summary count the items the check counts, and their pieces.
TEST_F(InsurancePages, CountsItemsAndPiecesAsTheCheckDoes) {
    makeHome({{"Chairs", "Den", "4"},
              {"Spoons", "Kitchen", "a dozen"},
              {"Plates", "Kitchen", " 12 "},
              {"Rug", "Den"},
              {"Old lamp", "Den", "7", 0, {}, {}, true},
              {"", "Den", "5"}});
    const std::vector<Page> pages = print();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(lineOf(pages[0], "Items:"), QStringList({"Items:", "4"}));
    EXPECT_EQ(lineOf(pages[0], "Pieces:"), QStringList({"Pieces:", "18"}));
    EXPECT_EQ(lineOf(pages[1], "Den"), QStringList({"Den", "2", "5", "$0.00", "$0.00"}));
    EXPECT_EQ(lineOf(pages[1], "Kitchen"), QStringList({"Kitchen", "2", "13", "$0.00", "$0.00"}));
    EXPECT_EQ(lineOf(pages[1], "Total"), QStringList({"Total", "4", "18", "$0.00", "$0.00"}));
}

// A group's heading is never alone on its page: its first item begins right below it,
// however tall the item (here items of 20 to 70 lines of description, one a room).
TEST_F(InsurancePages, AGroupHeadingStaysWithItsFirstItem) {
    std::vector<HomeItem> items;
    for (int lines = 20; lines <= 70; ++lines) {
        QStringList description;
        for (int n = 1; n <= lines; ++n)
            description << QString("Line %1").arg(n);
        items.push_back({QString("Item of %1 lines").arg(lines),
                         QString("Room %1").arg(lines),
                         {},
                         0,
                         description.join('\n')});
    }
    makeHome(items);
    for (const bool onePerPage : {true, false}) {
        INSURANCECHOICES.onePerPage = onePerPage;
        int headings = 0;
        for (const Page& page : print()) {
            const TextRun* heading = startingWith(page, "Room: ");
            if (!heading)
                continue;
            ++headings;
            const TextRun* item = itemHeading(page);
            ASSERT_TRUE(item) << heading->text.toStdString() << " stands alone";
            EXPECT_EQ(item->text, "Item of " + heading->text.mid(11) + " lines");
            EXPECT_GT(item->rect.top(), heading->rect.bottom());
            EXPECT_LT(item->rect.top(), heading->rect.bottom() + 400);
        }
        EXPECT_EQ(headings, int(items.size())) << onePerPage;
    }
}

// A list that runs on to more pages repeats its column heads above its rows on each, and
// a list's heading stays with its heads; here lists of 25 to 45 rooms and items.
TEST_F(InsurancePages, ListsRepeatTheirColumnHeadsOnEveryPage) {
    for (int count = 25; count <= 45; count += 2) {
        std::vector<HomeItem> items;
        for (int n = 1; n <= count; ++n)
            items.push_back({QString("Item %1").arg(n, 2, 10, QChar('0')),
                             QString("Room %1").arg(n, 2, 10, QChar('0')),
                             {},
                             300000});
        makeHome(items);
        int summaryRows = 0, limitRows = 0;
        for (const Page& page : print()) {
            if (itemHeading(page))
                break;
            const TextRun* summaryHeads = page.find("Pieces");
            const TextRun* limitHeads = nullptr;
            for (const TextRun& run : page.texts())
                if (run.text == "Value" && run.font.bold && !limitHeads)
                    limitHeads = page.find(run.text);
            for (const TextRun& run : page.texts()) {
                // A room at the left names a summary row; the list beside names it further right.
                const bool summaryRow = run.text.startsWith("Room ") && run.rect.x() < 2000;
                const bool limitRow = run.text.startsWith("Item ");
                summaryRows += summaryRow;
                limitRows += limitRow;
                const TextRun* heads = summaryRow ? summaryHeads : limitHeads;
                if (summaryRow || limitRow) {
                    ASSERT_TRUE(heads && heads->rect.top() < run.rect.top())
                        << count << ": " << run.text.toStdString();
                }
            }
            if (const TextRun* heading = startingWith(page, "Items Valued above")) {
                ASSERT_TRUE(limitHeads && limitHeads->rect.top() > heading->rect.top())
                    << count << ": the heading stands alone";
            }
        }
        EXPECT_EQ(summaryRows, count);
        EXPECT_EQ(limitRows, count);
    }
}
