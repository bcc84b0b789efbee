#pragma once

#include "reports/itemfilters.h"
#include "reports/reportframe.h"
#include "storage/itemfile.h"
#include "succeeded.h"

#include <QStringList>

// A small list of items by name, declared as every report of the program is.
inline ReportDefinition itemListReport() {
    ReportDefinition report;
    report.layout = [] {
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
        layout.details.push_back(
            Band{"detail",
                 QRect(0, 0, 0, 240),
                 {Control::line({10, 10, 5979, 0}),
                  Control::field({52, 52, 3271, 208}, "@s45",
                                 [] { return FieldValue(MOV.title.text()); }, {"Arial", 9, true}),
                  Control::field({3354, 52, 2688, 208}, "@s35",
                                 [] { return FieldValue(MOV.room.text()); })}});
        return layout;
    };
    report.key = "titlekeykey";
    report.filter = ItemFilter::liveWith(ItemField::Title);
    return report;
}

// An item file of the given names (one with a room each), left closed.
inline void makeItemFile(const QStringList& titles, const QString& description = {}) {
    ZEPHIRA.setName("Report.trv");
    EXPECT_TRUE(succeeded(createItemFile(ZEPHIRA)));
    EXPECT_TRUE(succeeded(ZEPHIRA.open()));
    EXPECT_TRUE(succeeded(ZEPHIRA.begin()));
    for (const QString& title : titles) {
        MOV.clear();
        MOV.title = title;
        MOV.room = "Hall";
        MOV.description = description;
        buildKeys(MOV);
        EXPECT_TRUE(succeeded(ZEPHIRA.add()));
    }
    EXPECT_TRUE(succeeded(ZEPHIRA.commit()));
    ZEPHIRA.close();
}

inline QStringList numbered(int count) {
    QStringList titles;
    for (int i = 1; i <= count; ++i)
        titles << QString("Item %1").arg(i, 4, 10, QChar('0'));
    return titles;
}
