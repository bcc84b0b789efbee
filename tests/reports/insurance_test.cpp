/*
 * Prints the insurance inventory of the sample file and compares it with sums worked out here from
 * the item records. SetUp copies the sample, writes replacement costs and one theft into it, and
 * only then adds up the expected figures, so that both sides see the same data. A test may write
 * further data or change the choices before it calls print(), and then reads the pages by label,
 * by line and by font size. Tests that write to the file open it themselves and close it before
 * printing.
 */
#include "inventory.h"
#include "succeeded.h"

#include "platform/report/pagerenderer.h"
#include "platform/stdtime.h"
#include "platform/textorder.h"
#include "reports/insurance.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"
#include "storage/household.h"
#include "storage/itemworth.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace {
struct RoomTotals {
    int items = 0;
    // An item adds its quantity here, but just one to items.
    std::int64_t pieces = 0;
    std::int64_t value = 0;
    std::int64_t price = 0;
    std::int64_t replacement = 0;
};

// The live items of the open item file, by title, and their sums.
struct Expected {
    // One entry per title. Tests also take its size as the number of items, which holds as long as
    // no two counted items share a title.
    std::map<QString, bool> hasPhoto;
    // Keyed by the trimmed room; items without a room come under the empty name.
    std::map<QString, RoomTotals> rooms;
    RoomTotals all;
};

// Every third live item is given a replacement cost, and the fifth is stolen.
void giveWorth(const QString& file) {
    ItemRecord item;
    ItemFile opened(item);
    opened.setName(file);
    EXPECT_TRUE(succeeded(opened.open()));
    // The items are gathered first and the worth rows written afterwards, so nothing is written in
    // the middle of the walk.
    std::vector<ItemIdentity> items;
    Result read = opened.set();
    if (read)
        read = opened.next(); // the header record
    // The left side skips the loop if set() or the read of the header record has failed; otherwise
    // the loop ends when next() fails.
    while (read && (read = opened.next()))
        if (!item.deleted && !item.title.isBlank())
            items.push_back(identityOf(item));
    // The walk ends on a failed read, whose error is cleared before the writes begin.
    clearError();
    for (std::size_t i = 0; i < items.size(); ++i) {
        WorthRow w{items[i]};
        // The cost grows with the index: item 0 gets 99 hundredths, or $0.99, and item 3 gets 3 *
        // 10007 + 99 = 30120, or $301.20. Without the 99 the first item's cost would be zero.
        if (i % 3 == 0)
            w.replacementCost = Amount::fromHundredths(std::int64_t(i) * 10007 + 99);
        // Index 4 is not a multiple of three, so the stolen item has no replacement cost.
        // expectedOf() leaves it out of the sums by asking gone().
        if (i == 4)
            w.status = ItemStatus::Stolen;
        // ASSERT returns from the function it stands in and so needs a void one; expectedOf()
        // returns a value and uses EXPECT instead.
        ASSERT_TRUE(writeWorth(opened.file(), w));
    }
    opened.close();
}

// Reads the file once and books each counted item twice, for its room and for the whole. Deleted
// items, blank titles and items that are gone are passed over, and the report is expected to do
// the same.
Expected expectedOf(const QString& file) {
    ItemRecord item;
    ItemFile items(item);
    Expected e;
    items.setName(file);
    EXPECT_TRUE(succeeded(items.open()));
    // Taken after giveWorth() has written its rows; the walk below then asks it about each item by
    // identity.
    const WorthBook worth = WorthBook::of(items.file());
    Result read = items.set();
    if (read)
        read = items.next(); // the header record
    while (read && (read = items.next())) {
        if (item.deleted || item.title.isBlank() || worth.gone(identityOf(item)))
            continue;
        e.hasPhoto[item.title.trimmed()] = !item.photoFile.isBlank();
        // operator[] creates a room's totals at zero when its first item turns up.
        for (RoomTotals* t : {&e.rooms[item.room.trimmed()], &e.all}) {
            ++t->items;
            bool whole = false;
            const qint64 quantity = item.quantity.text().trimmed().toLongLong(&whole);
            // A quantity of 3 counts as three pieces and 0 as none; a blank, "two" or -1 counts as
            // one piece.
            t->pieces += whole && quantity >= 0 ? quantity : 1;
            t->value += item.value.hundredths();
            t->price += item.buyPrice.hundredths();
            t->replacement += worth.of(identityOf(item)).replacementCost.hundredths();
        }
    }
    items.close();
    return e;
}

QString money(std::int64_t hundredths) {
    // A zero sum is expected as $0.00, written out here instead of left to toCurrencyText().
    return hundredths ? Amount::fromHundredths(hundredths).toCurrencyText() : "$0.00";
}

// The texts on the same line as the given one, left to right.
QStringList lineOf(const Page& page, const QString& text) {
    // Looks along a strip one unit high across the page at the text's own y. If the text is
    // missing the list is empty, so the caller's comparison fails instead of a null pointer being
    // followed.
    const TextRun* run = page.find(text);
    if (!run)
        return {};
    return textsWithin(page, QRect(0, run->rect.y(), page.size.width(), 1));
}

// The item a page prints, by its heading in 13 points bold; empty for any other page.
QString itemOn(const Page& page) {
    // Returns the first such heading, so it does not tell of further items on a page that several
    // share.
    for (const TextRun& run : page.texts())
        if (run.font.points == 13 && run.font.bold)
            return run.text;
    return {};
}

class InsuranceTest : public TrovellaTest, protected WithInventory {
protected:
    void SetUp() override {
        names.load();
        copySample();
        giveWorth("Example.trv");
        inventory.path = "Example.trv";
        expected = expectedOf("Example.trv");
    }

    // Builds the definition anew on each call, from the choices as they are then.
    std::vector<Page> print() {
        inventory.items.setName("Example.trv");
        return capturePages(inventory, insuranceInventory(choices, names, inventory),
                            "Generating Insurance Inventory");
    }

    // Worked out once in SetUp, so it does not see what a test writes to the file later.
    Expected expected;
    InsuranceChoices choices;
    FieldNames names;
};
} // namespace

TEST_F(InsuranceTest, TheCoverAndTheSummaryAddUpTheSampleInventory) {
    inventory.items.setName("Example.trv");
    EXPECT_TRUE(succeeded(inventory.items.open()));
    ASSERT_TRUE(succeeded(
        writeHousehold(inventory.items.file(), {"Ingrid Berg", "12 Harbour Road\nOldtown",
                                                "Northern Mutual", "HP-0042-77", "555-0199"})));
    inventory.items.close();
    const std::vector<Page> pages = print();
    // The cover and the summary are read by index below, and at least one more page must follow
    // them.
    ASSERT_GT(pages.size(), 2u);
    const Page& cover = pages[0];
    EXPECT_TRUE(cover.find("Home Inventory"));
    for (const auto& [label, value] :
         std::vector<std::pair<QString, QString>>{{"Owner:", "Ingrid Berg"},
                                                  {"Address:", "12 Harbour Road"},
                                                  {"Insurer:", "Northern Mutual"},
                                                  {"Policy number:", "HP-0042-77"},
                                                  {"Agent's phone:", "555-0199"},
                                                  {"File:", "Example.trv"}})
        EXPECT_EQ(lineOf(cover, label), QStringList({label, value}));
    // The second line of the address is printed apart from the label, so it is looked for by
    // itself.
    EXPECT_TRUE(cover.find("Oldtown"));
    EXPECT_EQ(lineOf(cover, "Printed:"),
              QStringList({"Printed:", AmountsAndDates{}.dateText(StdTime::today())}));
    EXPECT_EQ(lineOf(cover, "Items:"),
              QStringList({"Items:", QString::number(expected.all.items)}));
    EXPECT_EQ(lineOf(cover, "Total value:"),
              QStringList({"Total value:", money(expected.all.value)}));
    // Makes sure that the comparison below is not just $0.00 against $0.00.
    ASSERT_GT(expected.all.replacement, 0);
    EXPECT_EQ(lineOf(cover, "Total replacement cost:"),
              QStringList({"Total replacement cost:", money(expected.all.replacement)}));
    EXPECT_EQ(lineOf(cover, "Total purchase price:"),
              QStringList({"Total purchase price:", money(expected.all.price)}));

    const Page& summary = pages[1];
    ASSERT_TRUE(summary.find("Summary by Room"));
    for (const auto& [room, totals] : expected.rooms) {
        const QString name = room.isEmpty() ? "(No Room)" : room;
        // The columns from left to right are room, items, pieces, value, replacement cost and
        // purchase price. lineOf() keeps that order, so two swapped columns fail the test.
        EXPECT_EQ(
            lineOf(summary, name),
            QStringList({name, QString::number(totals.items), QString::number(totals.pieces),
                         money(totals.value), money(totals.replacement), money(totals.price)}))
            << room.toStdString();
    }
    EXPECT_EQ(lineOf(summary, "Total"),
              QStringList({"Total", QString::number(expected.all.items),
                           QString::number(expected.all.pieces), money(expected.all.value),
                           money(expected.all.replacement), money(expected.all.price)}));
    for (const Page& page : pages)
        expectEveryTextFits(page);
}

TEST_F(InsuranceTest, EachItemPageShowsItsPhotoWithItsShapeAndEveryPageItsNumberOfAll) {
    const QString owner = "Ingrid Berg";
    inventory.items.setName("Example.trv");
    EXPECT_TRUE(succeeded(inventory.items.open()));
    ASSERT_TRUE(succeeded(writeHousehold(inventory.items.file(), {.owner = owner})));
    inventory.items.close();
    const std::vector<Page> pages = print();
    // Filled by title as item pages turn up; at the end its size shows whether an expected item
    // was left without a page.
    std::map<QString, int> itemPages;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const Page& page = pages[n];
        EXPECT_TRUE(page.find(QString("Page %1 of %2").arg(n + 1).arg(pages.size()))) << n + 1;
        EXPECT_TRUE(page.find("Printed " + AmountsAndDates{}.dateText(StdTime::today()))) << n + 1;
        EXPECT_TRUE(page.find(owner)) << n + 1;
        const QString item = itemOn(page);
        if (item.isEmpty())
            continue;
        ++itemPages[item];
        const std::vector<PhotoItem> photos = page.photos();
        // at() throws for a title that is not expected, such as the stolen item's, and that fails
        // the test too.
        ASSERT_EQ(photos.size(), expected.hasPhoto.at(item) ? 1u : 0u) << item.toStdString();
        if (photos.empty())
            continue;
        const QRect box = photos[0].rect;
        EXPECT_LE(std::max(box.width(), box.height()), 3000);
        // Decoding at a tenth of the box shows that the picture can really be read, not just that
        // a place was kept for it.
        const QImage image = photos[0].source->decode(box.size() / 10);
        ASSERT_FALSE(image.isNull()) << item.toStdString();
        const QSize shape = photos[0].source->size;
        // The box has whole units, so its ratio may be off by a rounding. A 400 by 300 photo in a
        // box of 3000 by 2250 gives 1.333 on both sides.
        EXPECT_NEAR(double(box.width()) / box.height(), double(shape.width()) / shape.height(),
                    0.01);
    }
    EXPECT_EQ(itemPages.size(), expected.hasPhoto.size());
}

TEST_F(InsuranceTest, OptionsChooseRoomsLimitAndItemsSharingPages) {
    inventory.items.setName("Example.trv");
    EXPECT_TRUE(succeeded(inventory.items.open()));
    // Read while the file is open. The window's list is expected in the same order, so its row 1
    // is rooms[1].
    const QStringList rooms = roomsOfItems(inventory);
    ASSERT_GE(rooms.size(), 2);
    script().expectWindow("Insurance Inventory Options", [&](QDialog& d) {
        d.findChild<QRadioButton*>(InsuranceFeq::ASMANYASFIT)->click();
        d.findChild<QCheckBox*>(InsuranceFeq::PHOTOSONLY)->click();
        // All rooms is unticked and then a single room ticked; the choices must end up with just
        // that room.
        d.findChild<QCheckBox*>(InsuranceFeq::ALLROOMS)->setChecked(false);
        d.findChild<QListWidget*>(InsuranceFeq::ROOMS)->item(1)->setCheckState(Qt::Checked);
        d.findChild<QLineEdit*>(InsuranceFeq::LIMIT)->setText("100");
        d.findChild<QPushButton*>(InsuranceFeq::OK)->click();
        return d.result();
    });
    ASSERT_TRUE(chooseInsuranceOptions(choices, names, inventory));
    inventory.items.close();
    EXPECT_FALSE(choices.onePerPage);
    EXPECT_TRUE(choices.photosOnly);
    EXPECT_EQ(choices.rooms, QStringList{rooms[1]});
    // The 100 typed into the box is whole currency units, which makes 10000 hundredths.
    EXPECT_EQ(choices.limit, Amount::fromHundredths(10000));

    const std::vector<Page> pages = print();
    const RoomTotals& room = expected.rooms.at(rooms[1]);
    EXPECT_EQ(lineOf(pages[0], "Items:"), QStringList({"Items:", QString::number(room.items)}));
    EXPECT_EQ(lineOf(pages[0], "Rooms:"), QStringList({"Rooms:", rooms[1]}));
    // Items share pages: fewer item pages than items when the room has several.
    int itemHeadings = 0;
    // Headings are counted run by run, because itemOn() would see just the first on a shared page.
    // The condition adds 1 or 0.
    for (const Page& page : pages)
        for (const TextRun& run : page.texts())
            itemHeadings += run.font.points == 13 && run.font.bold;
    EXPECT_EQ(itemHeadings, room.items);
    // The cover and the summary take two pages, so a page per item would give at least 2 +
    // room.items. With five items that is seven pages, and six or fewer show that some items
    // share.
    EXPECT_LT(pages.size(), std::size_t(2 + room.items));
}

TEST_F(InsuranceTest, AnItemsMainPhotoComesFromItsDocumentsWithTheOthersAsThumbnails) {
    const auto writePhoto = [](const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(name, "JPEG"));
    };
    // The two shapes tell the photos apart later: front.jpg is wider than high, side.jpg higher
    // than wide.
    writePhoto("front.jpg", {400, 300});
    writePhoto("side.jpg", {300, 400});
    ItemRecord bought;
    inventory.items.setName("Example.trv");
    EXPECT_TRUE(succeeded(inventory.items.open()));
    ASSERT_TRUE(succeeded(inventory.items.set()));
    ASSERT_TRUE(succeeded(inventory.items.next())); // the header record
    ASSERT_TRUE(succeeded(inventory.items.next()));
    // Looks for an item whose record names no photo file, so that its pictures have to come from
    // the documents added below.
    while (!inventory.items.record.photoFile.isBlank())
        ASSERT_TRUE(succeeded(inventory.items.next()));
    // A copy, since later reads overwrite the file's own record.
    bought = inventory.items.record;
    Documents documents(inventory.items.file());
    std::vector<Document> added;
    // add() answers with an error text that is empty when it worked, and fills added in the order
    // of the file names.
    ASSERT_EQ(documents.add(identityOf(bought), {"front.jpg", "side.jpg"}, &added), QString());
    added[1].date = std::int32_t(StdTime::dayNumber(QDate(2021, 3, 2)));
    ASSERT_EQ(documents.update(added[1]), QString());
    // side.jpg becomes the main photo although it was added second, so its place at the left
    // cannot come from the order of adding.
    ASSERT_EQ(documents.setMainPhoto(identityOf(bought), added[1].id), QString());
    inventory.items.close();
    choices.thumbnails = true;

    for (const Page& page : print()) {
        if (itemOn(page) != bought.title.trimmed())
            continue;
        const std::vector<PhotoItem> photos = page.photos();
        ASSERT_EQ(photos.size(), 2u);
        EXPECT_EQ(photos[0].source->size, QSize(300, 400)); // the main photo, at the left
        EXPECT_EQ(photos[1].source->size, QSize(400, 300));
        EXPECT_GT(photos[0].rect.height(), photos[1].rect.height());
        EXPECT_FALSE(photos[0].source->decode({30, 40}).isNull());
        // A kept photo changed since is never drawn as the item's.
        writePhoto(storedFileOf("Example.trv", added[1].hash), {320, 400});
        // The page was captured before the stored file was overwritten, yet the same source that
        // decoded a moment ago now gives no image. So decode() looks at the file anew and does not
        // rely on what was found at capture.
        EXPECT_TRUE(photos[0].source->decode({30, 40}).isNull());
        // Nor left out without a sign: its box is drawn crossed.
        const QImage picture = pagePicture(page, page.size.width() / 10);
        // The picture is drawn at a tenth of the page's width, so the box is divided by ten as
        // well.
        const QRect box(photos[0].rect.topLeft() / 10, photos[0].rect.size() / 10);
        int marked = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                marked += picture.pixel(x, y) != qRgb(255, 255, 255);
        // In a box of 225 by 300 pixels more than 525 must differ from white; a box left blank
        // would count 0.
        EXPECT_GT(marked, box.width() + box.height());
        // Both photos are listed in the order they were added. The undated one shows just its
        // kind, and 2 March 2021 prints as 03/02/2021.
        EXPECT_EQ(lineOf(page, "Documents"),
                  QStringList({"Documents", "Photo, Photo (03/02/2021)"}));
        // Ends the test at the item's page; running out of pages without finding it is the failure
        // below.
        return;
    }
    ADD_FAILURE() << "no page of " << bought.title.trimmed().toStdString();
}

// Each item's number stands on its page, among its room's in the summary, and in the list
// above the limit beside the page the item is on.
TEST_F(InsuranceTest, AnItemsNumberLeadsToItsPage) {
    // A limit of $1.00, low enough for the list above the limit to have entries.
    choices.limit = Amount::fromHundredths(100);
    const std::vector<Page> pages = print();
    const QString heading = "Item number ";
    std::map<QString, int> pageOf;
    std::map<QString, QString> titleOf;
    // Starts past the last page and drops to the first page that bears an item number. The second
    // pass reads just the pages before it, where the summary and the list stand.
    std::size_t firstItemPage = pages.size();
    for (std::size_t n = 0; n < pages.size(); ++n)
        for (const TextRun& run : pages[n].texts())
            if (run.text.startsWith(heading + "TRV-")) {
                const QString number = run.text.mid(heading.size());
                // A number found a second time would leave it open which page the list should
                // point to.
                EXPECT_FALSE(pageOf.count(number)) << number.toStdString();
                // Page numbers are printed from 1, while the index starts at 0.
                pageOf[number] = int(n) + 1;
                titleOf[number] = itemOn(pages[n]);
                firstItemPage = std::min(firstItemPage, n);
            }
    ASSERT_EQ(pageOf.size(), expected.hasPhoto.size());
    QStringList listed;
    QSet<QString> inSummary;
    for (std::size_t n = 0; n < firstItemPage; ++n)
        for (const TextRun& run : pages[n].texts()) {
            // Runs of 8 points include the summary's item numbers, which may stand several to a
            // run. Splitting at commas and blanks gives them one by one; other words do no harm,
            // as the set is only searched for numbers.
            if (run.font.points == 8)
                for (const QString& word : run.text.split(QRegularExpression("[,\\s]+")))
                    inSummary.insert(word);
            // A run of 9 points that is exactly an item number is an entry of the list above the
            // limit. The numbers are known from the first pass over the pages, so that pass has to
            // come first.
            if (run.font.points != 9 || !pageOf.count(run.text))
                continue;
            const QStringList line =
                textsWithin(pages[n], QRect(0, run.rect.y(), pages[n].size.width(), 1));
            listed << run.text;
            EXPECT_TRUE(line.contains(titleOf[run.text])) << line.join('|').toStdString();
            EXPECT_TRUE(line.contains(QString::number(pageOf[run.text])))
                << line.join('|').toStdString();
        }
    // Without this a missing list would pass, as the checks inside the loop would not run at all.
    EXPECT_FALSE(listed.isEmpty());
    for (const auto& [number, page] : pageOf)
        EXPECT_TRUE(inSummary.contains(number)) << number.toStdString();
    for (const Page& page : pages)
        expectEveryTextFits(page);
}
