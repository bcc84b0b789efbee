#pragma once

#include "fixture.h"
#include "platform/report/reportfonts.h"
#include "reports/customchoices.h"
#include "reports/reportdeclarations.h"
#include "succeeded.h"
#include "testinventory.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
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

#ifdef TROVELLA_SAMPLE_ITEM_FILE
// The sample inventory in the working folder, whole: the item file, the documents it keeps
// and the photos it names relative to itself.
inline void copySample() {
    const QDir sample = QFileInfo(TROVELLA_SAMPLE_ITEM_FILE).absoluteDir();
    QDirIterator files(sample.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = sample.relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).path());
        ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    }
}
#endif

// The inventory's item file of these items after its header record, left closed.
inline void makeInventory(Inventory& inventory, const std::vector<TestItem>& items) {
    ItemFile& file = inventory.items;
    ItemRecord& item = file.record;
    file.setName("Inventory.trv");
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_TRUE(succeeded(file.begin()));
    for (const TestItem& i : items) {
        item.clear();
        item.title = i.item;
        item.category = i.category;
        item.room = i.room;
        item.brand = i.brand;
        item.model = i.model;
        item.store = i.store;
        item.insured = i.insured;
        item.warranty = i.warranty;
        item.buyDate = i.buyDate;
        item.location = i.location;
        item.custom1 = i.custom1;
        item.custom2 = i.custom2;
        item.serial = i.serial;
        item.value = Amount::fromHundredths(i.value);
        item.buyPrice = Amount::fromHundredths(i.buyPrice);
        item.deleted = i.deleted;
        buildKeys(item);
        EXPECT_TRUE(succeeded(file.add()));
    }
    EXPECT_TRUE(succeeded(file.commit()));
    file.close();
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

// The check boxes of the custom report.
inline std::vector<bool CustomChoices::*> allCustomChoices() {
    return {&CustomChoices::PRINTTITLE,     &CustomChoices::PRINTSTAR1,
            &CustomChoices::PRINTSTAR2,     &CustomChoices::PRINTSTAR3,
            &CustomChoices::PRINTCATEGORY,  &CustomChoices::PRINTREVIEW,
            &CustomChoices::PRINTRATING,    &CustomChoices::PRINTLOCATION,
            &CustomChoices::PRINTDIRECTOR,  &CustomChoices::PRINTPRODUCER,
            &CustomChoices::PRINTLENGTH,    &CustomChoices::PRINTVALUE,
            &CustomChoices::PRINTDATE,      &CustomChoices::PRINTCONDITION,
            &CustomChoices::PRINTCUSTOM1,   &CustomChoices::PRINTCUSTOM2,
            &CustomChoices::PRINTBIGREVIEW, &CustomChoices::PRINTCAST};
}

// The custom report's choices as at program start, then the given boxes set.
inline CustomChoices chosenCustomFields(const std::vector<bool CustomChoices::*>& chosen = {}) {
    CustomChoices choices;
    for (bool CustomChoices::*choice : chosen)
        choices.*choice = true;
    return choices;
}

inline void answerPageRangeWithAllPages() {
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QPushButton*>("OK")->click();
        return int(QDialog::Accepted);
    });
}

// Runs the report, prints all pages into the preview and returns the pages shown there;
// questions expects the windows the report asks before the page range.
inline std::vector<Page> capturePages(Inventory& inventory, ReportDefinition report,
                                      const QString& caption = "Generating Report",
                                      const std::function<void()>& questions = {}) {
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
    if (questions)
        questions();
    answerPageRangeWithAllPages();
    script().expectWindow("Report Preview", [&](QDialog& d) {
        for (int n = 1; n <= running->pageCount(); ++n)
            pages.push_back(running->page(n));
        d.reject();
        return int(QDialog::Rejected);
    });
    runReport(report, inventory);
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

// Gives the first item of the inventory's file its description and history texts.
inline void setFirstItemTexts(Inventory& inventory, const QString& description,
                              const QString& history = {}) {
    ItemFile& file = inventory.items;
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_TRUE(succeeded(file.set()));
    EXPECT_TRUE(succeeded(file.next())); // the header record
    EXPECT_TRUE(succeeded(file.next()));
    file.record.description = description;
    file.record.history = history;
    EXPECT_TRUE(succeeded(file.put()));
    file.close();
}

// Items whose every field is as long as it may be, with long serial numbers and
// the largest amounts.
inline std::vector<TestItem> longValues() {
    const QString words = "Victorian mahogany writing desk with brass handles, green leather top "
                          "and nine drawers, from Grandmother Ingrid's house in the old town";
    const auto cut = [&](int width) { return words.left(width).trimmed(); };
    std::vector<TestItem> items;
    for (const char* serial : {"WRF555SDFZ-MK1234567", "C02XK1ABJG5H-US-1234"})
        items.push_back({cut(100), cut(80), cut(80), cut(80), cut(35), cut(30), cut(35), cut(50),
                         "77039", cut(50), cut(35), cut(35), 999999999, 999999999, serial});
    return items;
}

// The first width - 1 characters of a text and "…": a text cut by its field's width.
inline QString cutByField(const QString& text, int width) {
    return text.left(width - 1).trimmed() + QChar(0x2026);
}

// The long values as the fields of every width the outputs print cut them.
inline QStringList longValuesCutByFields() {
    QStringList cuts;
    for (int width : {25, 30, 35, 45, 50, 80})
        cuts << cutByField(longValues()[0].item, width);
    return cuts;
}

// Every text fits its box at the size it is printed in, on the page; a text cut
// to fit its box ends with an ellipsis and is printed at the smallest size, one cut
// by its field's width ends with it at any size.
inline void expectEveryTextFits(const Page& page) {
    const QStringList fieldCuts = longValuesCutByFields();
    for (const TextRun& run : page.texts()) {
        EXPECT_LE(textWidth(run.font, run.text), run.rect.width())
            << run.text.toStdString() << " at " << run.font.points;
        EXPECT_TRUE(QRect(QPoint(0, 0), page.size).contains(run.rect)) << run.text.toStdString();
        if (run.text.endsWith(QChar(0x2026)) && !fieldCuts.contains(run.text)) {
            EXPECT_EQ(run.font.points, 6) << run.text.toStdString();
        }
    }
}
