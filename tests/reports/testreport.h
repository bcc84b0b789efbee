/*
 * Supplies tests with a small report definition, an item file to print from and a run of titles to
 * fill it. The list from numbered() can go into makeItemFile(), which writes one record for each
 * title and closes the file, and itemListReport() describes how such records are laid out on the
 * page.
 */
#pragma once

#include "reports/itemfilters.h"
#include "reports/reportframe.h"
#include "succeeded.h"
#include "testinventory.h"

#include <QStringList>

// A small list of items by name, declared as every report of the program is.
inline ReportDefinition itemListReport() {
    ReportDefinition report;
    // The closure captures report.item, not the local report, which is gone once the function
    // returns. The field closures read the item when they are called, so they print whatever
    // record it holds then.
    report.layout = [item = report.item] {
        ReportLayout layout;
        layout.body = QRect(1000, 2000, 6000, 8000);
        layout.header = Band{{},
                             QRect(1000, 600, 6000, 1063),
                             {Control::label({1000, 292, 0, 0}, "Trovella sorted by -",
                                             {"Arial", 16, true, true, QColor(128, 0, 0)})}};
        layout.footer = Band{{},
                             QRect(1000, 10005, 6000, 167),
                             {Control::label({5177, 21, 0, 0}, "Page #", {"Arial", 8}),
                              Control::pageNumber({5552, 10, 375, 208})}};
        // At a height of 240, the body of 8000 has room for 33 of these bands.
        layout.details.push_back(Band{
            "detail",
            QRect(0, 0, 0, 240),
            {Control::line({10, 10, 5979, 0}),
             Control::field({52, 52, 3271, 208}, "@s45",
                            [item] { return FieldValue(item->title.text()); }, {"Arial", 9, true}),
             Control::field({3354, 52, 2688, 208}, "@s35",
                            [item] { return FieldValue(item->room.text()); })}});
        return layout;
    };
    report.key = "titlekeykey";
    report.filter = ItemFilter::liveWith(ItemField::Title);
    return report;
}

// The inventory's item file of the given names (one with a room each), left closed.
inline void makeItemFile(Inventory& inventory, const QStringList& titles,
                         const QString& description = {}) {
    ItemFile& file = inventory.items;
    // This refers to the file's own record, so what is set here is what add() writes. It is
    // cleared for each title to keep the last item's fields out, and buildKeys() comes after the
    // fields it works from.
    ItemRecord& item = file.record;
    file.setName("Report.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_TRUE(succeeded(file.begin()));
    for (const QString& title : titles) {
        item.clear();
        item.title = title;
        item.room = "Hall";
        item.description = description;
        buildKeys(item);
        EXPECT_TRUE(succeeded(file.add()));
    }
    EXPECT_TRUE(succeeded(file.commit()));
    file.close();
}

inline QStringList numbered(int count) {
    QStringList titles;
    // Counts from 1 and pads to four digits, so text order equals number order up to 9999:
    // numbered(2) gives "Item 0001" and "Item 0002".
    for (int i = 1; i <= count; ++i)
        titles << QString("Item %1").arg(i, 4, 10, QChar('0'));
    return titles;
}
