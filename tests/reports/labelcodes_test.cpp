/*
 * Checks that label sheets and box labels carry QR codes that read back as the numbers of the
 * items printed with them. writeItems stores numbered items and points the fixture's inventory at
 * their file; capturePages then runs a report definition and hands back its pages, from which
 * filledBoxes and itemTitles pick the code modules and the titles. A sheet's codes are judged
 * twice: their rectangles are compared with a freshly made QrCode, and decodedCodes reads them
 * back. Positions are in thousandths of an inch. Windows and messages are scripted before the
 * report that opens them runs.
 */
#include "decodedcodes.h"
#include "inventory.h"
#include "numbereditems.h"
#include "tempfolder.h"

#include "reports/printedoutputs.h"
#include "reports/qrcode.h"
#include "storage/documents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

namespace {
// Items numbered 1 to count in the order made, titled "Item 001" on; every third in the Attic,
// the others in the Hall.
void writeItems(Inventory& inventory, int count) {
    // The padding to three digits keeps title order equal to number order; unpadded, "Item 10"
    // would sort before "Item 2".
    writeNumberedItems("Items.trv", count, [](ItemRecord& r, int i) {
        r.title = QString("Item %1").arg(i, 3, 10, QChar('0'));
        r.room = i % 3 == 0 ? "Attic" : "Hall";
        r.createdDate = 81000;
        r.createdTime = i;
    });
    inventory.items.setName("Items.trv");
}

// Must repeat the date and time writeItems stores for item i, or a chosen item would match none in
// the file.
ItemIdentity itemMade(int i) {
    return {81000, i};
}

// A code's modules are boxes with a valid fill, so mere outlines are passed over. The boxes keep
// the order of the page, which the module by module comparison below relies on.
std::vector<BoxItem> filledBoxes(const Page& page) {
    std::vector<BoxItem> boxes;
    for (const PageItem& item : page.items)
        if (const auto* box = std::get_if<BoxItem>(&item); box && box->fill.isValid())
            boxes.push_back(*box);
    return boxes;
}

// Finds titles that stand alone on their line. A box label's line such as "TRV-3  Item 003" does
// not start with "Item " and is not counted.
QStringList itemTitles(const std::vector<Page>& pages) {
    QStringList found;
    for (const Page& page : pages)
        for (const TextRun& run : page.texts())
            if (run.text.startsWith("Item "))
                found << run.text;
    return found;
}

struct CodedStock {
    const char* name;
    LabelStock stock;
    bool codes; // whether its labels have room for a code of 0.015" modules and its lines
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CodedStock. Without it a failure would show the parameter as raw bytes.
void PrintTo(const CodedStock& s, std::ostream* os) {
    *os << s.name;
}

// The names become the suffixes of the test names, so they must be unique and hold no spaces or
// punctuation.
const CodedStock stocks[] = {
    {"Avery5160", LabelStock::Avery5160, true},
    {"AudioCassette5198", LabelStock::AudioCassette5198, true},
    {"BusinessCards5371", LabelStock::BusinessCards5371, true},
    {"Diskette5196", LabelStock::Diskette5196, true},
    {"NoteCard5315", LabelStock::NoteCard5315, true},
    {"ReturnAddress5167", LabelStock::ReturnAddress5167, true},
    {"FileFolder5066", LabelStock::FileFolder5066, true},
    {"AssetTag22805", LabelStock::AssetTag22805, true},
    {"Roll30252", LabelStock::Roll30252, true},
    {"Roll30334", LabelStock::Roll30334, true},
    {"RollDK11201", LabelStock::RollDK11201, true},
    {"RollDK11204", LabelStock::RollDK11204, true},
};
} // namespace

class CodedLabels : public TrovellaTestWithParam<CodedStock>, protected WithInventory {};

TEST_P(CodedLabels, AStockCarriesCodesOnlyWhereTheyAndTheLinesFit) {
    const CodedStock& s = GetParam();
    EXPECT_EQ(hasCodedLabels(s.stock), s.codes);
    const std::optional<CodedLabelPlace> place = codedLabelPlace(s.stock, itemCodeModules);
    // An assertion, not an expectation: past the early return the place is dereferenced.
    ASSERT_EQ(place.has_value(), s.codes);
    if (!place)
        return;
    const QRect inside = insideEveryLabel(s.stock);
    EXPECT_TRUE(inside.contains(place->code));
    EXPECT_GE(place->code.width() / itemCodeModules, QrCode::smallestModule);
    // The two lines are the title and the number, which the next test reads as lines[0] and
    // lines[1].
    EXPECT_GE(place->lines, 2);
    EXPECT_FALSE(place->code.intersects(place->text));
}

// Each label of a sheet and a half: its code holds its item's number, sits whole on its label
// with its quiet zone, and reads back from the PDF.
TEST_P(CodedLabels, EveryCodeReadsBackAsTheNumberOfTheItemBesideIt) {
    const CodedStock& s = GetParam();
    if (!s.codes)
        GTEST_SKIP() << "no code fits these labels";
    // For 30 labels a sheet this is 30 + 15 = 45 items, leaving half of the second sheet blank to
    // show that unused labels get no code. For a roll, 1 / 2 is 0, so max makes it 1 + 1 = 2 items
    // on two pages.
    const int count = labelsPerSheet(s.stock) + std::max(1, labelsPerSheet(s.stock) / 2);
    writeItems(inventory, count);
    const std::vector<Page> pages =
        capturePages(inventory, labelSheet(s.stock, {}, {.codes = true}, inventory));
    const std::vector<QRectF> labels = sheetLabels(s.stock);
    QStringList numbers; // on each label of each page, as printed beside its code
    for (const Page& page : pages) {
        for (const QRectF& label : labels) {
            std::vector<QRect> modules;
            for (const BoxItem& box : filledBoxes(page))
                if (label.intersects(box.rect)) {
                    // The label is shrunk by 60 on each side, so a module nearer than 0.06" to the
                    // label's edge fails.
                    EXPECT_TRUE(label.adjusted(60, 60, -60, -60).contains(QRectF(box.rect)));
                    modules.push_back(box.rect);
                }
            // A label without modules still adds an entry, a null string, so that numbers stays in
            // step with the labels of the pages when it is compared with the decoded list.
            if (modules.empty()) {
                numbers << QString();
                continue;
            }
            const QStringList lines = textsWithin(page, label.toRect());
            ASSERT_GE(lines.size(), 2);
            // "Item 007" from its sixth character is "007", which toInt reads in base ten as 7;
            // the line below it must then be "TRV-7".
            const int item = lines[0].mid(5).toInt();
            EXPECT_EQ(lines[1], QString("TRV-%1").arg(item));
            numbers << lines[1];
            // The code drawn is the number's, module by module, each 0.015" or more.
            QRect code;
            // Uniting a null rectangle with the first module gives that module, so the result is
            // the extent of the whole code.
            for (const QRect& m : modules)
                code |= m;
            const std::optional<QrCode> expected = qrCode(lines[1]);
            ASSERT_TRUE(expected);
            const int module = modules.front().height();
            EXPECT_GE(module, QrCode::smallestModule);
            std::vector<QRect> drawn = expected->squares(module);
            // Shifts the fresh code onto the printed one by its first square. This lines up
            // because the corner module at the top left of a QR code is dark, so the first square
            // and the extent share that corner.
            const QPoint origin = code.topLeft() - drawn.front().topLeft();
            for (QRect& m : drawn)
                m.translate(origin);
            // Comparing the vectors checks the order of the modules as well as their places and
            // sizes.
            EXPECT_EQ(modules, drawn) << lines[1].toStdString();
        }
    }
    // Entries that are not null are labels with a code, so this proves that no item went without
    // one and that none was printed twice.
    EXPECT_EQ(numbers.size() - numbers.count(QString()), count);
    EXPECT_EQ(decodedCodes(pages, labels), numbers);
}

INSTANTIATE_TEST_SUITE_P(Stocks, CodedLabels, testing::ValuesIn(stocks),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

class LabelChoicesTest : public TrovellaTest, protected WithInventory {};

TEST_F(LabelChoicesTest, PrintsTheItemsOfTheRoomOrTheChosenOnesOrAll) {
    // Of seven items, 3 and 6 are in the Attic. The cases show that a room is matched despite case
    // and a trailing blank, that items chosen as 5, 2 print in the order 2, 5, and that a room
    // without items prints no titles.
    writeItems(inventory, 7);
    const std::pair<LabelChoices, QStringList> cases[] = {
        {{}, {"Item 001", "Item 002", "Item 003", "Item 004", "Item 005", "Item 006", "Item 007"}},
        {{.items = LabelChoices::Items::Room, .room = "attic "}, {"Item 003", "Item 006"}},
        {{.items = LabelChoices::Items::Chosen, .chosen = {itemMade(5), itemMade(2)}},
         {"Item 002", "Item 005"}},
        {{.items = LabelChoices::Items::Room, .room = "Cellar"}, {}},
    };
    for (const auto& [choices, titles] : cases)
        EXPECT_EQ(itemTitles(capturePages(
                      inventory, labelSheet(LabelStock::Avery5160, {}, choices, inventory))),
                  titles)
            << choices.room.toStdString();
}

TEST_F(LabelChoicesTest, TheStartWindowOffersTheRoomsTheChosenItemsAndTheCodes) {
    writeItems(inventory, 6);
    // Choosing an item makes the dialog's choice of chosen items available, but items keeps its
    // default, so the window still opens with all items selected.
    LabelChoices given{.chosen = {itemMade(1)}};
    QStringList rooms;
    bool chosenOffered = false;
    const std::vector<Page> pages = capturePages(
        inventory, labelSheetToPrint(LabelStock::Avery5160, settingsFile, {}, given, inventory),
        "Generating Report", [&] {
            script().expectWindow("Start at Label", [&](QDialog& d) {
                auto* room = d.findChild<QComboBox*>("ROOM");
                for (int n = 0; n < room->count(); ++n)
                    rooms << room->itemText(n);
                chosenOffered = d.findChild<QRadioButton*>("CHOSENITEMS")->isEnabled();
                EXPECT_TRUE(d.findChild<QRadioButton*>("ALLITEMS")->isChecked());
                d.findChild<QRadioButton*>("ROOMITEMS")->setChecked(true);
                // The first room is the Attic although item 1 is in the Hall, so the list does not
                // follow the order of the items. With it chosen, items 3 and 6 are printed.
                room->setCurrentIndex(0);
                d.findChild<QCheckBox*>("CODES")->setChecked(true);
                d.findChild<QPushButton*>("OK")->click();
                return d.result();
            });
        });
    EXPECT_EQ(rooms, (QStringList{"Attic", "Hall"}));
    EXPECT_TRUE(chosenOffered);
    EXPECT_EQ(itemTitles(pages), (QStringList{"Item 003", "Item 006"}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].find("TRV-3"));
    EXPECT_FALSE(filledBoxes(pages[0]).empty());
}

// A code of 0.015" modules larger than the label (the numbers of many items) finds no place.
TEST_F(LabelChoicesTest, ACodeTooLargeForTheLabelHasNoPlaceOnIt) {
    const QRect inside = insideEveryLabel(LabelStock::Avery5160);
    // A code may take the height inside the label or half the width, whichever is less, and the
    // division rounds down. With 880 by 2500 inside and modules of 15, 880 / 15 gives 58; 59
    // modules would need 885.
    const int most = std::min(inside.height(), inside.width() / 2) / QrCode::smallestModule;
    EXPECT_TRUE(codedLabelPlace(LabelStock::Avery5160, most));
    EXPECT_FALSE(codedLabelPlace(LabelStock::Avery5160, most + 1));
}

class BoxLabelTest : public TrovellaTest, protected WithInventory {};

// The numbers in the order a box label's code holds them.
QString numbersOf(const std::vector<int>& items) {
    // Items 3 and 6 give "TRV-3 TRV-6", with one blank between numbers and none at the ends.
    QStringList numbers;
    for (int item : items)
        numbers << QString("TRV-%1").arg(item);
    return numbers.join(' ');
}

TEST_F(BoxLabelTest, ListsTheRoomsItemsAsFarAsTheyFitAndCodesEveryNumber) {
    writeItems(inventory, 40);
    std::vector<int> attic;
    // The multiples of 3 up to 39, thirteen items, as writeItems puts them in the Attic.
    for (int i = 3; i <= 40; i += 3)
        attic.push_back(i);
    const BoxLabelChoices choices{.stock = LabelStock::Avery5160,
                                  .start = 4,
                                  .items = {.items = LabelChoices::Items::Room, .room = "Attic"}};
    const std::vector<Page> pages = capturePages(
        inventory, boxLabel(choices, settingsFile, {}, inventory), "Generating Box Label");
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<QRectF> labels = sheetLabels(LabelStock::Avery5160);
    // Label 4: the first of the second row.
    const QStringList lines = textsWithin(pages[0], labels[3].toRect());
    const int listed = codedLabelPlace(LabelStock::Avery5160, itemCodeModules)->lines;
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.front(), "TRV-3  Item 003");
    // The last line is itself not an item, so lines.size() - 1 items are listed. With 5 lines, 4
    // of the 13 are listed and the last reads "and 9 more".
    EXPECT_EQ(lines.back(), QString("and %1 more").arg(int(attic.size()) - lines.size() + 1));
    EXPECT_GE(lines.size(), listed);
    for (const BoxItem& module : filledBoxes(pages[0]))
        EXPECT_TRUE(labels[3].adjusted(60, 60, -60, -60).contains(QRectF(module.rect)));
    // The code holds all thirteen numbers, also those the text only counts as "more".
    EXPECT_EQ(decodedCodes(pages, {labels[3]}), QStringList{numbersOf(attic)});
}

TEST_F(BoxLabelTest, PrintsTheChosenItemsAndTellsWhenTheCodeCannotHoldThem) {
    writeItems(inventory, 40);
    // Chosen as 7, 2 but expected in the code as 2, 7: the order of choosing does not matter.
    const BoxLabelChoices chosen{
        .stock = LabelStock::RollDK11204,
        .items = {.items = LabelChoices::Items::Chosen, .chosen = {itemMade(7), itemMade(2)}}};
    const std::vector<Page> two = capturePages(
        inventory, boxLabel(chosen, settingsFile, {}, inventory), "Generating Box Label");
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(decodedCodes(two, sheetLabels(LabelStock::RollDK11204)), QStringList{"TRV-2 TRV-7"});
    // Forty numbers do not fit one code of 0.015" modules on a label 17 mm high.
    const BoxLabelChoices all{.stock = LabelStock::RollDK11204,
                              .items = {.items = LabelChoices::Items::All}};
    // Told once the items are walked, before the label is shown.
    ReportDefinition report = boxLabel(all, settingsFile, {}, inventory);
    Report* running = nullptr;
    // Wraps the report's own printItem to learn which Report is running, as the preview below
    // reads its pages. The capture copies the old function before the assignment replaces it, so
    // the wrapper does not call itself.
    report.printItem = [&running, print = report.printItem](Report& r) {
        running = &r;
        print(r);
    };
    std::vector<Page> pages;
    script().expectWindow("Generating Box Label");
    answerPageRangeWithAllPages();
    script().expectMessage("Print Box Label");
    script().expectWindow("Report Preview", [&](QDialog& d) {
        // Pages count from 1 and are copied here, while the report is still running; the pointer
        // is not used after runReport.
        for (int n = 1; n <= running->pageCount(); ++n)
            pages.push_back(running->page(n));
        d.reject();
        return int(QDialog::Rejected);
    });
    runReport(report, inventory);
    EXPECT_EQ(script().lastMessage().text,
              "One code on a label of DK-11204 cannot hold the numbers of all 40 items of the "
              "box. The label lists them without a code: choose a larger stock, or put fewer "
              "items in the box.");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(filledBoxes(pages[0]).empty());
    EXPECT_TRUE(pages[0].find("TRV-1  Item 001"));
}
