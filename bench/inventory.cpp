/*
 * Fills a new item file with made-up household items for the benches to work on. Words are drawn
 * from fixed lists by a generator seeded with the item count, and the numbered fields are worked
 * out from the item's number, so a given build makes the same items for the same count. One record
 * is bound to the file and used for every item: it is cleared, filled, given its keys and added.
 * All the adds lie between one begin and one commit, and a storage step that fails ends the
 * program.
 */
#include "inventory.h"
#include "mustsucceed.h"

#include "storage/itemfile.h"

#include <QFile>
#include <QStringList>
#include <random>

namespace {
const QStringList categories = {
    "Furniture", "Kitchen",   "Books",        "Electronics", "Tools",      "Jewellery",
    "Clothing",  "Art",       "Glassware",    "Silverware",  "Toys",       "Garden",
    "Linen",     "Ceramics",  "Instruments",  "Sports",      "Lighting",   "Clocks",
    "Rugs",      "Documents", "Collectibles", "Appliances",  "Stationery", "Photography"};
const QStringList rooms = {"Living Room", "Kitchen",  "Master Bedroom", "Guest Room", "Study",
                           "Attic",       "Basement", "Garage",         "Hall",       "Dining Room",
                           "Bathroom",    "Nursery",  "Shed",           "Loft",       "Pantry"};
const QStringList adjectives = {"Antique", "Brass",  "Oak",     "Victorian", "Hand-painted",
                                "Silver",  "Walnut", "Vintage", "Porcelain", "Leather",
                                "Crystal", "Copper", "Pine",    "Enamel",    "Mahogany"};
const QStringList nouns = {"candlestick",  "side table", "teapot", "bookcase", "mirror",
                           "wall clock",   "vase",       "lamp",   "chair",    "chest",
                           "writing desk", "jug",        "bowl",   "camera",   "radio",
                           "sewing box",   "music box",  "tray",   "cabinet",  "figurine"};
const QString prose = QStringLiteral(
    "Bought at the village auction after a long afternoon of bidding; the previous owner kept "
    "it in the front parlour for forty years. Small scratch on the left side, otherwise sound. "
    "Valued again for the insurance with the receipt kept in the blue folder. ");

// Draws a length between the two bounds, both included, repeats the prose until it is at least
// that long and cuts it to fit, so the text may end in the middle of a word. The minimum must not
// exceed the maximum.
QString paragraph(std::mt19937& random, int minimum, int maximum) {
    const int length = std::uniform_int_distribution<int>(minimum, maximum)(random);
    QString text;
    while (text.size() < length)
        text += prose;
    text.truncate(length);
    return text;
}
} // namespace

void writeInventory(const QString& path, int items) {
    ItemRecord item;
    ItemFile file(item);
    std::mt19937 random(items);
    auto pick = [&](const QStringList& list) {
        // The distribution includes its upper bound, hence the size less one; an empty list would
        // leave it no valid range.
        return list[std::uniform_int_distribution<int>(0, int(list.size()) - 1)(random)];
    };
    QFile::remove(path);
    file.setName(path);
    mustSucceed(createItemFile(file));
    mustSucceed(file.open());
    mustSucceed(file.begin());
    for (int i = 1; i <= items; ++i) {
        // The record is reused, so without this item 11 would carry the history and description of
        // item 10.
        item.clear();
        // The call with two texts fills %1 and %2 in one go and leaves %3 for the number.
        item.title = QStringLiteral("%1 %2 no. %3").arg(pick(adjectives), pick(nouns)).arg(i);
        item.category = pick(categories);
        item.room = pick(rooms);
        item.brand = QStringLiteral("Shelf %1").arg(i % 40 + 1);
        item.model = pick(adjectives);
        item.quantity = QStringLiteral("Maker %1 & Sons").arg(i % 300);
        item.condition = i % 3 == 0 ? QStringLiteral("Good, light wear") : QStringLiteral("Fine");
        // Spreads the serials out and pads them to six digits: item 1 gives SN-007919, and item
        // 127 gives 1005713, cut to SN-005713.
        item.serial = QStringLiteral("SN-%1").arg(i * 7919 % 1000000, 6, 10, QChar('0'));
        item.insured = QStringLiteral("Lot %1").arg(i % 977);
        item.warranty = QStringLiteral("%1").arg(1900 + i % 120);
        item.store = QStringLiteral("%1 stars").arg(i % 5 + 1);
        // Prices run from 0.99 to 4999.99 and then start over: item 1 costs 1.99, item 5000 costs
        // 0.99.
        item.buyPrice = Amount::fromHundredths(std::int64_t(i % 5000) * 100 + 99);
        item.value = Amount::fromHundredths(std::int64_t(i % 7000) * 100 + 50);
        item.photoFile = QStringLiteral("photos/item%1.jpg").arg(i);
        // These texts draw from the same generator as the words, so a change to their bounds or
        // number also changes the words of the items that follow.
        if (i % 10 == 0) {
            item.history = paragraph(random, 300, 3000);
            item.description = paragraph(random, 500, 5000);
        }
        item.createdDate = item.changedDate = 80000 + i % 1000;
        item.createdTime = item.changedTime = 100 + i % 8000000;
        // Comes after the last field is set and before the add, so that the keys are built from
        // the finished record.
        buildKeys(item);
        mustSucceed(file.add());
    }
    mustSucceed(file.commit());
    file.close();
}
