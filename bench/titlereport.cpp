/*
 * Describes a printed list of items as data: a page layout with header, footer and one detail
 * band, then the key and filter that order and choose the records. The column fields hold small
 * functions that read the shared MOV record when called, so they give the values of the record
 * loaded at that moment and not of the moment the layout is built.
 */
#include "titlereport.h"

#include "storage/itemfile.h"

ReportDefinition titleListReport() {
    ReportDefinition report;
    report.layout = [] {
        ReportLayout layout;
        layout.body = QRect(1000, 2000, 6000, 8000);
        layout.header = Band{{},
                             QRect(1000, 600, 6000, 1063),
                             {Control::label({1000, 292, 0, 0}, "Trovella sorted by - Item",
                                             {"Arial", 16, true, true, QColor(128, 0, 0)})}};
        layout.footer = Band{{},
                             QRect(1000, 10005, 6000, 167),
                             {Control::label({5177, 21, 0, 0}, "Page #", {"Arial", 8}),
                              Control::pageNumber({5552, 10, 375, 208})}};
        // The columns leave about 50 units between them: the first ends at 52 + 2700 = 2752 and
        // the next starts at 2800. The last ends at 5400 + 590 = 5990, inside the body's width of
        // 6000.
        layout.details.push_back(
            Band{"detail",
                 QRect(0, 0, 0, 240),
                 {Control::line({10, 10, 5979, 0}),
                  Control::field({52, 52, 2700, 208}, "@s45",
                                 [] { return FieldValue(MOV.TITLE.text()); }, {"Arial", 9, true}),
                  Control::field({2800, 52, 1500, 208}, "@s35",
                                 [] { return FieldValue(MOV.ARTIST.text()); }),
                  Control::field({4350, 52, 1000, 208}, "@s35",
                                 [] { return FieldValue(MOV.CATEGORY.text()); }),
                  Control::field({5400, 52, 590, 208}, "@s12",
                                 [] { return FieldValue(MOV.VALUE.toPlainText()); })}});
        return layout;
    };
    report.key = "titlekeykey";
    report.filter = "MOV:Deleted = 0 AND MOV:TITLE <> ''";
    return report;
}
