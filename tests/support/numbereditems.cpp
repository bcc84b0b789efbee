/*
 * Creates an item file and fills it through one record bound to the file object: add() takes no
 * argument, so it stores what fill and buildKeys left in that record.
 */
#include "numbereditems.h"
#include "succeeded.h"

#include "storage/itemfile.h"

void writeNumberedItems(const QString& name, int count,
                        const std::function<void(ItemRecord&, int)>& fill) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_TRUE(succeeded(file.begin()));
    for (int i = 1; i <= count; ++i) {
        r.clear();
        fill(r, i);
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
    }
    EXPECT_TRUE(succeeded(file.commit()));
    file.close();
}
