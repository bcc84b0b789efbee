/*
 * Fills an item file through one record, cleared before each fill so that no field of one item
 * carries over to the next.
 */
#include "numbereditems.h"

#include "storage/itemfile.h"

void writeNumberedItems(const QString& name, int count,
                        const std::function<void(ItemRecord&, int)>& fill) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    createItemFile(file);
    file.open();
    file.begin();
    for (int i = 1; i <= count; ++i) {
        r.clear();
        fill(r, i);
        buildKeys(r);
        file.add();
    }
    file.commit();
    file.close();
}
