#pragma once

#include "fixture.h"
#include "reports/reportdeclarations.h"
#include "storage/itemfile.h"

#include <QDialog>
#include <QPushButton>
#include <map>

// One item of a test inventory, by the captions the user sees.
struct TestItem {
    QString item{}, category{}, room{}, brand{}, model{}, store{}, insured{}, warranty{}, buyDate{},
        location{}, custom1{}, custom2{};
    qint64 value = 0; // hundredths
    qint64 buyPrice = 0;
    QString serial{};
    bool deleted = false;
};

// An item file of these items after its header record, left closed.
inline void makeInventory(const std::vector<TestItem>& items) {
    ZEPHIRA.setName("Inventory.trv");
    createItemFile(ZEPHIRA);
    ZEPHIRA.open();
    ZEPHIRA.begin();
    for (const TestItem& i : items) {
        MOV.clear();
        MOV.TITLE = i.item;
        MOV.CATEGORY = i.category;
        MOV.ARTIST = i.room;
        MOV.LOCATION = i.brand;
        MOV.MEDIA = i.model;
        MOV.RATING = i.store;
        MOV.LABEL = i.insured;
        MOV.COPYDATE = i.warranty;
        MOV.LENDDATE = i.buyDate;
        MOV.LENTTO = i.location;
        MOV.CUSTOM1 = i.custom1;
        MOV.CUSTOM2 = i.custom2;
        MOV.LENGTH = i.serial;
        MOV.VALUE = Amount::fromHundredths(i.value);
        MOV.BUYPRICE = Amount::fromHundredths(i.buyPrice);
        MOV.DELETED = i.deleted;
        BUILDKEYS();
        ZEPHIRA.add();
    }
    ZEPHIRA.commit();
    ZEPHIRA.close();
}

// The small household every report test reads: ties, blanks and one deleted item.
inline std::vector<TestItem> household() {
    return {
        {"Lamp shade", "Lighting", "Hall", "Acme", "LS-1", "Shop B", "Yes", "2 years", "03/15/2020",
         "Shelf", "red", "x", 12000, 8000, "SN-1"},
        {"Mirror", "Decor", "Bedroom", "Zeta", "", "Shop A", "No", "", "01/02/2019", "Wall", "",
         "y", 0, 5000},
        {"Mirror stand", "Decor", "", "Acme", "MS", "Shop A", "", "1 year", "", "", "blue", "",
         3000, 0},
        {"Clock", "Decor", "Hall", "", "CK", "", "Yes", "5 years", "05/05/2021", "Mantel", "red",
         "", 4550, 4000},
        {"Clock", "Decor", "Attic", "Bolt", "CK", "Shop B", "No", "", "", "Shelf", "", "z", 4550,
         1000},
        {"Armchair", "", "Den", "Acme", "", "Shop A", "", "1 year", "03/15/2020", "", "", "x",
         150000, 0},
        {"Old chair", "Furniture", "Den", "Acme", "OC", "Shop A", "Yes", "1 year", "01/01/2000",
         "Attic", "red", "x", 1000, 1000, "SN-9", true},
    };
}

inline void answerPageRangeWithAllPages() {
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QPushButton*>("OK")->click();
        return int(QDialog::Accepted);
    });
}

// Runs the report, prints all pages into the preview and returns the pages shown there.
inline std::vector<Page> capturePages(ReportDefinition report,
                                      const QString& caption = "Generating Report") {
    const QString firstBand = report.layout().details.front().name;
    Report* running = nullptr;
    report.printItem = [&running, firstBand, print = report.printItem](Report& r) {
        running = &r;
        if (print)
            print(r);
        else
            r.print(firstBand);
    };
    std::vector<Page> pages;
    script().expectWindow(caption);
    answerPageRangeWithAllPages();
    script().expectWindow("Report Preview", [&](QDialog& d) {
        for (int n = 1; n <= running->pageCount(); ++n)
            pages.push_back(running->page(n));
        d.reject();
        return int(QDialog::Rejected);
    });
    runReport(report);
    return pages;
}

inline int rules(const Page& page) {
    int count = 0;
    for (const PageItem& item : page.items)
        count += std::holds_alternative<LineItem>(item);
    return count;
}

// The texts of the page in the rectangle, top to bottom, then left to right.
inline QStringList textsWithin(const Page& page, QRect area) {
    std::vector<TextRun> runs;
    for (const TextRun& run : page.texts())
        if (area.contains(run.rect.topLeft()))
            runs.push_back(run);
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
        return a.rect.y() != b.rect.y() ? a.rect.y() < b.rect.y() : a.rect.x() < b.rect.x();
    });
    QStringList texts;
    for (const TextRun& run : runs)
        texts << run.text;
    return texts;
}
