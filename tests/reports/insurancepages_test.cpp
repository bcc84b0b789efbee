// The insurance inventory's pages on small item files made for each case.
#include "inventory.h"
#include "succeeded.h"
#include "turnedphoto.h"

#include "platform/report/pagerenderer.h"
#include "platform/stdtime.h"
#include "reports/insurance.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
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
    ItemRecord item;
    ItemFile file(item);
    file.setName("Home.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_TRUE(succeeded(file.begin()));
    for (const HomeItem& i : items) {
        item.clear();
        item.title = i.title;
        item.room = i.room;
        item.quantity = i.quantity;
        item.value = Amount::fromHundredths(i.value);
        item.description = i.description;
        item.photoFile = i.photo;
        item.deleted = i.deleted;
        buildKeys(item);
        EXPECT_TRUE(succeeded(file.add()));
    }
    EXPECT_TRUE(succeeded(file.commit()));
    file.close();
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

// A one-page PDF of US Letter, black on its upper half.
void writePdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins({});
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width(), writer.height() / 2), Qt::black);
}

// Adds the files to the first item's documents, each with its kind, date and note.
struct Paper {
    QString file;
    DocumentKind kind;
    QDate date{};
    QString note{};
};
std::vector<Document> addPapers(const std::vector<Paper>& papers) {
    ItemRecord item;
    ItemFile file(item);
    file.setName("Home.trv");
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_TRUE(succeeded(file.set()));
    EXPECT_TRUE(succeeded(file.next())); // the header record
    EXPECT_TRUE(succeeded(file.next()));
    Documents documents(file.file());
    std::vector<Document> added;
    for (const Paper& paper : papers) {
        std::vector<Document> one;
        EXPECT_EQ(documents.add(identityOf(item), {paper.file}, &one), QString());
        one[0].kind = paper.kind;
        one[0].date = paper.date.isValid() ? std::int32_t(StdTime::dayNumber(paper.date)) : 0;
        one[0].note = paper.note;
        EXPECT_EQ(documents.update(one[0]), QString());
        added.push_back(one[0]);
    }
    file.close();
    return added;
}

// The photos of the page by the first text under each.
std::map<QString, PhotoItem> photosAbove(const Page& page) {
    std::map<QString, PhotoItem> found;
    for (const PhotoItem& photo : page.photos()) {
        const TextRun* under = nullptr;
        for (const TextRun& run : page.texts())
            if (run.rect.top() > photo.rect.bottom() && run.rect.left() <= photo.rect.right() &&
                photo.rect.left() <= run.rect.right() &&
                (!under || run.rect.top() < under->rect.top()))
                under = page.find(run.text);
        if (under)
            found.emplace(under->text, photo);
    }
    return found;
}

class InsurancePages : public TrovellaTest, protected WithInventory {
protected:
    void SetUp() override {
        names.load();
        inventory.path = "Home.trv";
    }
    std::vector<Page> print() {
        inventory.items.setName("Home.trv");
        return capturePages(inventory, insuranceInventory(choices, names, inventory),
                            "Generating Insurance Inventory");
    }

    InsuranceChoices choices;
    FieldNames names;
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
    EXPECT_EQ(lineOf(pages[1], "Den"), QStringList({"Den", "2", "5", "$0.00", "$0.00", "$0.00"}));
    EXPECT_EQ(lineOf(pages[1], "Kitchen"),
              QStringList({"Kitchen", "2", "13", "$0.00", "$0.00", "$0.00"}));
    EXPECT_EQ(lineOf(pages[1], "Total"),
              QStringList({"Total", "4", "18", "$0.00", "$0.00", "$0.00"}));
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
        choices.onePerPage = onePerPage;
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

// An item's page shows its papers that are pictures, each with its kind, date and note:
// an image small, a PDF by its first page in its shape, photos turned as held (tagged 8
// and 6); a text is only listed. Photos only leaves the papers out.
TEST_F(InsurancePages, AnItemsPageShowsItsPapersWithTheirKindAndNote) {
    makeHome({{"Sofa", "Den", {}, 0, {}, "held.jpg"}});
    writePdf("appraisal.pdf");
    ASSERT_TRUE(writeTurnedPhoto("held.jpg", 8));
    ASSERT_TRUE(writeTurnedPhoto("plate.jpg", 6));
    QImage receipt(300, 500, QImage::Format_RGB32);
    receipt.fill(Qt::white);
    ASSERT_TRUE(receipt.save("receipt.png"));
    QFile care("care.txt");
    ASSERT_TRUE(care.open(QIODevice::WriteOnly) && care.write("Care of the sofa\n") > 0);
    care.close();
    addPapers({{"receipt.png", DocumentKind::Receipt, {2019, 3, 14}, "Paid by card"},
               {"appraisal.pdf", DocumentKind::Appraisal, {2022, 6, 1}, "For the insurer"},
               {"plate.jpg", DocumentKind::SerialPlate, {}, "Under the left cushion"},
               {"care.txt", DocumentKind::Manual}});
    for (const bool photosOnly : {false, true}) {
        choices.photosOnly = photosOnly;
        // The item's pages follow the cover and the summary.
        const std::vector<Page> pages = print();
        ASSERT_GE(pages.size(), 3u);
        const Page& page = pages[2];
        ASSERT_TRUE(itemHeading(page));
        std::map<QString, PhotoItem> papers;
        std::size_t photos = 0;
        for (std::size_t n = 2; n < pages.size(); ++n) {
            papers.merge(photosAbove(pages[n]));
            photos += pages[n].photos().size();
            for (const auto& [kind, note] : std::vector<std::pair<QString, QString>>{
                     {"Receipt (03/14/2019)", "Paid by card"},
                     {"Appraisal (06/01/2022)", "For the insurer"},
                     {"Serial Plate", "Under the left cushion"}}) {
                const TextRun* kindRun = pages[n].find(kind);
                if (!kindRun)
                    continue;
                const TextRun* noteRun = pages[n].find(note);
                ASSERT_TRUE(noteRun) << note.toStdString();
                EXPECT_EQ(noteRun->rect.left(), kindRun->rect.left());
                EXPECT_GT(noteRun->rect.top(), kindRun->rect.top());
            }
        }
        // The item's photo at the left, standing as it was held: blue at its top.
        ASSERT_FALSE(page.photos().empty());
        const PhotoItem photo = page.photos()[0];
        EXPECT_EQ(photo.source->size, QSize(20, 40));
        EXPECT_GT(photo.rect.height(), photo.rect.width());
        EXPECT_GT(qBlue(photo.source->decode({20, 40}).pixel(10, 2)), 180);
        if (photosOnly) {
            EXPECT_EQ(photos, 1u);
            continue;
        }
        ASSERT_EQ(photos, 4u);
        ASSERT_TRUE(papers.contains("Receipt (03/14/2019)"));
        ASSERT_TRUE(papers.contains("Appraisal (06/01/2022)"));
        ASSERT_TRUE(papers.contains("Serial Plate"));
        // The PDF's page in its own shape, decoded only when drawn: black above, white below.
        const PhotoItem& pdf = papers.at("Appraisal (06/01/2022)");
        EXPECT_NEAR(double(pdf.rect.height()) / pdf.rect.width(), 11.0 / 8.5, 0.01);
        EXPECT_GT(pdf.rect.width(), papers.at("Receipt (03/14/2019)").rect.width());
        const QImage first = decodePhoto(pdf, 0.05);
        ASSERT_FALSE(first.isNull());
        EXPECT_LT(qGray(first.pixel(first.width() / 2, first.height() / 4)), 60);
        EXPECT_GT(qGray(first.pixel(first.width() / 2, first.height() * 3 / 4)), 200);
        // The plate's photo stands as it was held, and its first pixels are red.
        const PhotoItem& plate = papers.at("Serial Plate");
        EXPECT_EQ(plate.source->size, QSize(20, 40));
        EXPECT_GT(plate.rect.height(), plate.rect.width());
        const QImage held = plate.source->decode({20, 40});
        EXPECT_GT(qRed(held.pixel(10, 2)), 180);
        // The Documents row names every kind, wrapped in its column.
        const TextRun* documents = page.find("Documents");
        ASSERT_TRUE(documents);
        EXPECT_EQ(textsWithin(page, QRect(documents->rect.right(), documents->rect.top(),
                                          page.size.width(), 500))
                      .join(' '),
                  "Receipt (03/14/2019), Appraisal (06/01/2022), Serial Plate, Manual");
    }
}

// What cannot be printed is drawn as a crossed box saying so and named in a message: a
// photo path that is a pipe (never waited on), a PDF gone from the documents' folder.
TEST_F(InsurancePages, PhotosAndPapersThatCannotBePrintedAreNamed) {
    ASSERT_EQ(mkfifo("pipe.jpg", 0600), 0);
    makeHome({{"Sofa", "Den", {}, 0, {}, "pipe.jpg"}});
    writePdf("appraisal.pdf");
    const std::vector<Document> added =
        addPapers({{"appraisal.pdf", DocumentKind::Appraisal, {2022, 6, 1}, "For the insurer"}});
    ASSERT_TRUE(QFile::remove(storedFileOf("Home.trv", added[0].hash)));
    script().acceptEveryMessage();
    const std::vector<Page> pages = print();
    ASSERT_EQ(script().messages().size(), 1u);
    EXPECT_EQ(script().lastMessage().title, insuranceMessageTitle);
    const QString told = script().lastMessage().text;
    EXPECT_TRUE(told.contains("Sofa: The photo ")) << told.toStdString();
    EXPECT_TRUE(told.contains("pipe.jpg could not be read.")) << told.toStdString();
    EXPECT_TRUE(told.contains("Sofa: The document \"appraisal.pdf\" is missing"))
        << told.toStdString();
    ASSERT_EQ(pages.size(), 3u);
    const Page& page = pages[2];
    EXPECT_TRUE(startingWith(page, "The photo "));
    const std::vector<PhotoItem> photos = page.photos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].source->unreadable, "The appraisal could not be read.");
    EXPECT_TRUE(decodePhoto(photos[0], 0.05).isNull());
}
