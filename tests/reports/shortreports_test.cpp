/*
 * Prints short reports into captured pages and checks which items they list, in what order, and
 * how captions, totals, page numbers, dates and amounts come out. A test fills the inventory,
 * builds a definition with shortReport() from the loaded field names, and passes both to
 * capturePages(); the pages are then searched by text and by position. The listing order runs as
 * one parameterized test over a table, for which entries() turns a page back into comparable
 * strings. The remaining tests share a fixture that starts from the same household() items, and
 * several of them put in items of their own first.
 */
#include "inventory.h"

#include "platform/stdtime.h"
#include "reports/printedoutputs.h"
#include "storage/fieldnames.h"

#include <QSet>

namespace {
// Each entry as "title/room", read from the runs on one line that carry them.
QStringList entries(const Page& page) {
    QSet<QString> titles, rooms;
    for (const TestItem& i : household()) {
        titles << i.item;
        rooms << i.room;
    }
    // An empty room would make each blank run count as a room. Without it, an item that has no
    // room keeps an empty second half and reads "Mirror stand/".
    rooms.remove("");
    // Keyed by the height on the page, so walking the map gives the entries from top to bottom
    // whatever order the runs were drawn in. A title and a room make one entry only when they
    // share the same y.
    std::map<int, std::pair<QString, QString>> lines;
    for (const TextRun& run : page.texts()) {
        // The body starts at y 2000. Runs above it belong to the heading and the strip and are no
        // part of an entry.
        if (run.rect.y() < 2000)
            continue;
        // Titles are tried first, so a text that is both a title and a room counts as the title.
        // Texts that are neither, such as a category or a price, add no line to the map.
        if (titles.contains(run.text))
            lines[run.rect.y()].first = run.text;
        else if (rooms.contains(run.text))
            lines[run.rect.y()].second = run.text;
    }
    QStringList list;
    for (const auto& [y, entry] : lines)
        list << entry.first + "/" + entry.second;
    return list;
}

struct Case {
    const char* name;
    ShortReport report;
    // What entries() must return for the report, top to bottom. An item missing here is expected
    // to be left out of the report, so the list checks the filter as well as the order.
    QStringList order;
};

// The lists differ in length because an item is expected only where the report's own field is
// filled: Title has six entries, Date four and Custom1 three. TitleList has six too, but with
// nothing after the slash, since no room stands on the title's line there. The two clocks are told
// apart by their rooms, so their order can be checked in the other reports.
const Case cases[] = {
    {"Title",
     ShortReport::Title,
     {"Armchair/Den", "Clock/Attic", "Clock/Hall", "Lamp shade/Hall", "Mirror/Bedroom",
      "Mirror stand/"}},
    {"Artist",
     ShortReport::Artist,
     {"Clock/Attic", "Mirror/Bedroom", "Armchair/Den", "Clock/Hall", "Lamp shade/Hall"}},
    {"Category",
     ShortReport::Category,
     {"Clock/Hall", "Clock/Attic", "Mirror/Bedroom", "Mirror stand/", "Lamp shade/Hall"}},
    {"Rating",
     ShortReport::Rating,
     {"Armchair/Den", "Mirror/Bedroom", "Mirror stand/", "Clock/Attic", "Lamp shade/Hall"}},
    {"Date", ShortReport::Date, {"Armchair/Den", "Mirror stand/", "Lamp shade/Hall", "Clock/Hall"}},
    {"Media",
     ShortReport::Media,
     {"Clock/Hall", "Clock/Attic", "Lamp shade/Hall", "Mirror stand/"}},
    {"Label",
     ShortReport::Label,
     {"Clock/Attic", "Mirror/Bedroom", "Clock/Hall", "Lamp shade/Hall"}},
    {"Location",
     ShortReport::Location,
     {"Armchair/Den", "Lamp shade/Hall", "Mirror stand/", "Clock/Attic", "Mirror/Bedroom"}},
    {"LendDate",
     ShortReport::LendDate,
     {"Mirror/Bedroom", "Armchair/Den", "Lamp shade/Hall", "Clock/Hall"}},
    {"Custom1", ShortReport::Custom1, {"Mirror stand/", "Clock/Hall", "Lamp shade/Hall"}},
    {"Custom2",
     ShortReport::Custom2,
     {"Armchair/Den", "Lamp shade/Hall", "Mirror/Bedroom", "Clock/Attic"}},
    {"Value",
     ShortReport::Value,
     {"Mirror stand/", "Clock/Hall", "Clock/Attic", "Lamp shade/Hall", "Armchair/Den"}},
    {"TitleList",
     ShortReport::TitleList,
     {"Armchair/", "Clock/", "Clock/", "Lamp shade/", "Mirror/", "Mirror stand/"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// A failure then shows the case's name instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ShortReportsTest : public TrovellaTest, protected WithInventory {
protected:
    void SetUp() override {
        names.load();
        // Tests that need other items call makeInventory() again; the totals they expect count
        // just the new ones.
        makeInventory(inventory, household());
    }
    FieldNames names;
};
} // namespace

class ShortReportOrder : public TrovellaTestWithParam<Case>, protected WithInventory {
protected:
    void SetUp() override {
        names.load();
        makeInventory(inventory, household());
    }
    FieldNames names;
};

TEST_P(ShortReportOrder, ListsTheLiveItemsWithTheFieldInKeyOrder) {
    const std::vector<Page> pages = capturePages(inventory, shortReport(GetParam().report, names));
    // An assertion that stops the test, because the lines below index pages[0].
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(entries(pages[0]), GetParam().order);
    // One rule per entry: neither the header record nor a left-out item has one.
    EXPECT_EQ(rules(pages[0]), GetParam().order.size());
    // Searched over the whole page, because entries() looks only from y 2000 down and only at
    // texts it knows from household().
    EXPECT_FALSE(pages[0].textList().contains("Old chair"));
    EXPECT_TRUE(pages[0].find("Page #"));
    // The number is a run of its own beside "Page #", so the two are looked up separately.
    EXPECT_TRUE(pages[0].find("1"));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Reports, ShortReportOrder, testing::ValuesIn(cases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ShortReportsTest, TwoLineEntryShowsSortFieldInBoldBesideTheSecondField) {
    const std::vector<Page> pages =
        capturePages(inventory, shortReport(ShortReport::Rating, names));
    const TextRun* store = pages[0].find("Shop A");
    ASSERT_TRUE(store);
    // The case table puts Armchair first in the Rating report, so its texts are measured from the
    // top of the body at (1000, 2000). The first line of the entry lies 52 below that and the
    // second 281.
    EXPECT_EQ(store->rect.topLeft(), QPoint(1000 + 63, 2000 + 52));
    EXPECT_TRUE(store->font.bold);
    const TextRun* lighting = pages[0].find("Lighting");
    ASSERT_TRUE(lighting);
    EXPECT_EQ(lighting->rect.x(), 1000 + 3344);
    EXPECT_FALSE(lighting->font.bold);
    const TextRun* title = pages[0].find("Armchair");
    ASSERT_TRUE(title);
    // The full rectangle is compared here: the title ends at 1063 + 3146 = 4209, short of the
    // second column, which starts at 4344.
    EXPECT_EQ(title->rect, QRect(1000 + 63, 2000 + 281, 3146, 208));
}

TEST_F(ShortReportsTest, RenamedCaptionIsCutAndShownInHeadingStripAndMenu) {
    names.setName(2, "Kind of thing");
    names.setName(10, "Warranty until the end");
    // The two captions are cut at different lengths, so each report has its own expectation: "Kind
    // of thing" keeps 9 of its 13 characters, "Warranty until the end" keeps 14 of 22. The control
    // number leads to the menu entry of the same report.
    for (const auto& [which, cut, control] :
         {std::tuple{ShortReport::Category, QString("Kind of t"), int(Feq::JUSTCATEGORYREPORT)},
          std::tuple{ShortReport::Date, QString("Warranty until"), int(Feq::JUSTDATEREPORT)}}) {
        const std::vector<Page> pages = capturePages(inventory, shortReport(which, names));
        // The area runs from y 600 to 2006, which takes in the heading and the strip below it.
        const QStringList header = textsWithin(pages[0], QRect(1000, 600, 6000, 1406));
        // The heading, then the strip names the sort field first.
        EXPECT_EQ(header.count(cut), 2) << header.join("|").toStdString();
        // The headings are compared to the letter: the Category report has two spaces after the
        // program's name, the Date report has one.
        EXPECT_TRUE(header.contains(which == ShortReport::Category ? "Trovella  sorted by -"
                                                                   : "Trovella sorted by -"));
        const PrintedOutput* item = printedOutputOf(control);
        ASSERT_TRUE(item);
        // The menu text is built from the same field names as the page, so a renamed field has to
        // show the same cut caption in both places.
        EXPECT_EQ(menuText(*item, names), "Print Sorted by " + cut + " - Short Report");
    }
}

TEST_F(ShortReportsTest, ValueReportTotalsWhatItPrinted) {
    const std::vector<Page> pages = capturePages(inventory, shortReport(ShortReport::Value, names));
    const TextRun* value = pages[0].find("$1,741.00");
    const TextRun* buyPrice = pages[0].find("$130.00");
    ASSERT_TRUE(value);
    ASSERT_TRUE(buyPrice);
    EXPECT_EQ(value->align, Align::Right);
    const TextRun* label = pages[0].find("Total Value of Collection:");
    ASSERT_TRUE(label);
    // The amount and its label are separate runs; the same y shows that they stand on one line.
    EXPECT_EQ(value->rect.y(), label->rect.y());
    EXPECT_TRUE(pages[0].find("Total Purchase Price of Collection:"));
    // The item of no value is left out, and its purchase price with it.
    EXPECT_FALSE(pages[0].find("$50.00"));
}

TEST_F(ShortReportsTest, ValueReportWithoutPurchasePricesPrintsABlankTotal) {
    // Values are in hundredths, so 2500 + 100 gives the $26.00 expected below. Neither item has a
    // purchase price.
    makeInventory(inventory, {{.item = "Vase", .value = 2500}, {.item = "Rug", .value = 100}});
    const std::vector<Page> pages = capturePages(inventory, shortReport(ShortReport::Value, names));
    EXPECT_TRUE(pages[0].find("$26.00"));
    const TextRun* label = pages[0].find("Total Purchase Price of Collection:");
    ASSERT_TRUE(label);
    // A strip one unit high, starting at the right edge of the label, picks out what is printed
    // beside it. The list must hold one empty text: the total's run is there but blank, not
    // "$0.00" and not missing.
    const QStringList totalLine =
        textsWithin(pages[0], QRect(label->rect.right(), label->rect.y(), 3000, 1));
    EXPECT_EQ(totalLine, QStringList({""}));
}

TEST_F(ShortReportsTest, EveryPageOfALongReportCarriesHeadingStripAndNumber) {
    std::vector<TestItem> many;
    // Two digits with a leading zero make the order of the titles as text the same as their order
    // by number.
    for (int n = 0; n < 40; ++n)
        many.push_back({.item = QString("Item %1").arg(n, 2, 10, QChar('0')), .category = "Box"});
    makeInventory(inventory, many);
    // The 40 items fill two pages of 17 and leave 6 for the third.
    const std::vector<Page> pages =
        capturePages(inventory, shortReport(ShortReport::Category, names));
    // 8000 / 469: 17 entries a page.
    ASSERT_EQ(pages.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(pages[n].find("Trovella  sorted by -"));
        // The number sits a little higher than "Page #".
        EXPECT_EQ(textsWithin(pages[n], QRect(1000, 10005, 6000, 167)),
                  QStringList({QString::number(n + 1), "Page #"}));
    }
}

TEST_F(ShortReportsTest, BuyDateReportPrintsStoredDayNumbersAsTheEntryFieldShowsThem) {
    struct DateCase {
        QString stored, shown;
    };
    // Day numbers count single days: 77039 - 67339 = 9700, the days from 05/11/1985 to 12/01/2011.
    // A text that is no number has to come out unchanged.
    const DateCase rows[] = {
        {"67339", "05/11/1985"}, {"77039", "12/01/2011"}, {"Spring 1999", "Spring 1999"}};
    std::vector<TestItem> items;
    for (const DateCase& row : rows)
        items.push_back({.item = "Item " + row.stored, .buyDate = row.stored});
    makeInventory(inventory, items);
    // The enumerator for this report is LendDate, although the field it prints here is buyDate.
    const Page page = capturePages(inventory, shortReport(ShortReport::LendDate, names))[0];
    for (const DateCase& row : rows) {
        const TextRun* date = page.find(row.shown);
        ASSERT_TRUE(date) << row.shown.toStdString();
        EXPECT_EQ(date->rect.x(), 1000 + 73);
        // For "Spring 1999" the stored and the shown text are the same, so looking for its absence
        // would contradict the check above.
        if (row.shown != row.stored) {
            EXPECT_FALSE(page.find(row.stored));
        }
    }
}

TEST_F(ShortReportsTest, BuyDateReportPrintsDatesInDateOrderThenOtherTextsAsStored) {
    // Stored as a CSV may bring them; 9999 sorts after 67339 as text.
    const QStringList stored = {"May 2019", "77039", "2019-05-01", "9999", "12/25/2020", "67339"};
    std::vector<TestItem> items;
    for (const QString& date : stored)
        items.push_back({.item = "Item " + date, .buyDate = date});
    makeInventory(inventory, items);
    // Keeps the runs of the date column by height, so the loop below reads them from top to
    // bottom.
    std::map<int, QString> dateColumn;
    for (const TextRun& run :
         capturePages(inventory, shortReport(ShortReport::LendDate, names))[0].texts())
        if (run.rect.x() == 1000 + 73 && run.rect.y() >= 2000)
            dateColumn[run.rect.y()] = run.text;
    QStringList printed;
    for (const auto& [y, text] : dateColumn)
        printed << text;
    // Day numbers and the slashed date are ordered together by the day they mean, which puts 9999
    // first as 05/14/1828. "2019-05-01" is treated as other text, so it follows the dates and
    // precedes "May 2019" in text order.
    EXPECT_EQ(printed, QStringList({"05/14/1828", "05/11/1985", "12/01/2011", "12/25/2020",
                                    "2019-05-01", "May 2019"}));
}

TEST_F(ShortReportsTest, AmountsAndDatesArePrintedAsTheUserWritesThem) {
    const AmountsAndDates european{QStringLiteral("€"), AmountsAndDates::DecimalMark::Comma,
                                   AmountsAndDates::DateOrder::DayMonthYear};
    makeInventory(inventory, {{.item = "Vase",
                               .buyDate = QString::number(StdTime::dayNumber(QDate(2024, 1, 15))),
                               .value = 123450}});
    ReportDefinition value = shortReport(ShortReport::Value, names);
    // The written forms belong to the single definition. The last check below builds a fresh one,
    // leaves this member alone and gets 01/15/2024 for the same stored day.
    value.written = european;
    const std::vector<Page> valuePages = capturePages(inventory, value);
    EXPECT_TRUE(valuePages[0].find("1.234,50 €"));
    EXPECT_FALSE(valuePages[0].find("$1,234.50"));
    ReportDefinition bought = shortReport(ShortReport::LendDate, names);
    bought.written = european;
    EXPECT_TRUE(capturePages(inventory, bought)[0].find("15.01.2024"));
    // The usual forms where nothing else is chosen, as trovella-tool prints.
    EXPECT_TRUE(
        capturePages(inventory, shortReport(ShortReport::LendDate, names))[0].find("01/15/2024"));
}
