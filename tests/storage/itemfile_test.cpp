#include "fixture.h"

#include "storage/itemfile.h"

namespace {
TEST(ItemFile, ANewFileHoldsExactlyItsHeaderRecord) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("New.trv");
    createItemFile(file);
    file.open();
    ASSERT_EQ(errorCode(), 0);
    EXPECT_EQ(file.records(), 1);
    file.set();
    file.next();
    EXPECT_TRUE(r.TITLE.isBlank());
    EXPECT_EQ(r.DELETED, 0);
    EXPECT_NE(r.CREATEDDATE, 0);
    EXPECT_EQ(r.CHANGEDTIME, r.CREATEDTIME);
}

TEST(ItemFile, RecordsWithAllKeyFieldsBlankAreLeftOutOfTheKey) {
    ItemRecord r;
    ItemFile file(r);
    file.setName("Keys.trv");
    createItemFile(file);
    file.open();
    r.clear();
    r.TITLE = "Lamp";
    file.add();
    r.clear();
    r.CONDITION = "only a condition";
    file.add();
    QStringList titles;
    KeyView view(file.file(), "categorykey");
    view.open();
    Row row;
    for (view.next(row); errorCode() == 0; view.next(row)) {
        ItemRecord seen;
        seen.fromRow(row);
        titles << seen.TITLE.trimmed();
    }
    // The header and the record without category and title are in no such key.
    EXPECT_EQ(titles, QStringList{"Lamp"});
}
} // namespace
