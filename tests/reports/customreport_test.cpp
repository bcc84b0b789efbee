/*
 * Prints the custom report from a set of choices and reads the result back from the captured
 * pages, and drives the window in which those choices are made. The fixture starts each test with
 * the household items, the loaded field names and untouched choices; a test that needs other items
 * calls makeInventory again, which replaces them. Window handlers are queued with the script
 * before the call that opens the window, because that call does not return until the window is
 * closed.
 */
#include "inventory.h"
#include "tempfolder.h"

#include "platform/ui/programicon.h"
#include "reports/customchoices.h"
#include "reports/reports.h"
#include "storage/fieldnames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {
// The values printed beside a caption, in order.
QStringList valuesOf(const std::vector<Page>& pages, const QString& caption) {
    // Captions stand at x 1100 and their values start at 2500, so a strip one unit high at the
    // caption's own y picks up what is printed beside it.
    QStringList values;
    for (const Page& page : pages)
        for (const TextRun& run : page.texts())
            if (run.text == caption && run.rect.x() == 1000 + 100) {
                const QStringList beside =
                    textsWithin(page, QRect(1000 + 1500, run.rect.y(), 3000, 1));
                // A missing value is kept as an empty string, so that the list still has one entry
                // per caption.
                values << (beside.isEmpty() ? QString() : beside.front());
            }
    return values;
}

QStringList items(QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

class CustomReportTest : public TrovellaTest, protected WithInventory {
protected:
    void SetUp() override {
        names.load();
        makeInventory(inventory, household());
    }
    FieldNames names;

    // As constructed these print no field at all, which the first test relies on.
    CustomChoices choices;
};
} // namespace

// With no field chosen a live item leaves just its rule, so the page's only texts are those around
// the body. The household has six live items.
TEST_F(CustomReportTest, FirstUsePrintsOneRulePerLiveItemAndNothingElse) {
    const std::vector<Page> pages = capturePages(inventory, customReport(choices, names), "Report");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(rules(pages[0]), 6);
    EXPECT_EQ(pages[0].textList(),
              QStringList({"Trovella Manager - Custom Report", "Page #", "1"}));
}

// The walk and the limits order titles differently. [box] is listed before Apple, yet it passes a
// low limit of b and fails a high limit of apple. Comparing upper-cased character codes gives just
// that, as [ comes after Z.
TEST_F(CustomReportTest, ABlankRangeBoxSetsNoLimitAndAmountsCompareAsNumbers) {
    makeInventory(inventory, {{.item = "#2 pencil", .value = 1999},
                              {.item = "[box]", .value = 1234567},
                              {.item = "~tilde", .value = 25050},
                              {.item = "Apple", .value = -2550},
                              {.item = "zzzzzzzzzzzzz", .value = 25050},
                              {.item = "007 case", .value = 200000}});
    choices.PRINTTITLE = true;
    struct RangeCase {
        const char *sortBy, *low, *high;
        QStringList titles;
    };
    // Values are in hundredths: 25050 is $250.50, so it lies within 100 to 2000 and equals both
    // limits of the next row, with or without the dollar sign. A blank low limit is not zero, or
    // Apple at -$25.50 would be missing from the row that ends at 0.
    const RangeCase rows[] = {
        {"Item", "", "", {"#2 pencil", "007 case", "[box]", "Apple", "zzzzzzzzzzzzz", "~tilde"}},
        {"Item", "b", "", {"[box]", "zzzzzzzzzzzzz", "~tilde"}},
        {"Item", "", "apple", {"#2 pencil", "007 case", "Apple"}},
        {"Value", "100", "2000", {"zzzzzzzzzzzzz", "~tilde", "007 case"}},
        {"Value", "$250.50", "250.50", {"zzzzzzzzzzzzz", "~tilde"}},
        {"Value", "", "0", {"Apple"}},
        {"Value", "", "", {"Apple", "#2 pencil", "zzzzzzzzzzzzz", "~tilde", "007 case", "[box]"}},
    };
    for (const RangeCase& row : rows) {
        choices.CUSTOMKEY = row.sortBy;
        choices.RANGELOW = row.low;
        choices.RANGEHIGH = row.high;
        EXPECT_EQ(valuesOf(capturePages(inventory, customReport(choices, names), "Report"), "Item"),
                  row.titles)
            << row.sortBy << " " << row.low << ".." << row.high;
        // The boxes keep what the user typed.
        EXPECT_EQ(choices.RANGELOW, row.low);
    }
}

TEST_F(CustomReportTest, ALimitOfTheValueThatIsNoAmountIsToldAndTheWindowStaysOpen) {
    script().expectWindow("Set Custom Report Options", [this](QDialog& d) {
        d.findChild<QComboBox*>("CUSTOMKEY")->setCurrentText("Value");
        d.findChild<QComboBox*>("RANGELOW")->setEditText("cheap");
        // Queued before the click, since the message appears while click() is still running.
        script().expectMessage("Set Custom Report Options");
        d.findChild<QPushButton*>("PRINT2")->click();
        // Accepting the window would have set the result to 1.
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(d.findChild<QComboBox*>("RANGELOW")->currentText(), "cheap");
        // A text field takes any text as a limit.
        d.findChild<QComboBox*>("CUSTOMKEY")->setCurrentText("Item");
        // The window writes edits to choices while it is still open, so the check can be run on
        // them here. An empty answer means that the limits can be used.
        EXPECT_EQ(customRangeProblem(choices, names), "");
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    chooseCustomOptions(choices, names, inventory, settingsFile);
    // One message in all: changing the sort field to Item brings no second one.
    ASSERT_EQ(script().messages().size(), 1u);
    EXPECT_EQ(script().lastMessage().text,
              "The range limit \"cheap\" is not an amount; type one such as 250.00, or leave "
              "the box blank for no limit.");
}

// The limits are typed in small letters. Upper-cased, LAMP SHADE lies above LAMP, and MIRROR
// equals its limit once both are padded to the same length, so both items print.
TEST_F(CustomReportTest, RangeIncludesBothLimitsUpperCasedAndBlankPadded) {
    // PRINTTITLE switches the Item field and PRINTSTAR1 the Room field.
    choices.PRINTTITLE = choices.PRINTSTAR1 = true;
    choices.CUSTOMKEY = "Item";
    choices.RANGELOW = "lamp";
    choices.RANGEHIGH = "mirror";
    const std::vector<Page> pages = capturePages(inventory, customReport(choices, names), "Report");
    EXPECT_EQ(valuesOf(pages, "Item"), QStringList({"Lamp shade", "Mirror"}));
    EXPECT_EQ(valuesOf(pages, "Room"), QStringList({"Hall", "Bedroom"}));
}

// The limits apply to the room here, which leaves out Attic and keeps Bedroom, Den and Hall.
// Mirror comes first because it is in the Bedroom, not because of its title.
TEST_F(CustomReportTest, SortByAnotherFieldWalksItsKeyAndTestsItsRange) {
    choices.PRINTTITLE = true;
    choices.CUSTOMKEY = "Room";
    choices.RANGELOW = "B";
    choices.RANGEHIGH = "Hall";
    EXPECT_EQ(valuesOf(capturePages(inventory, customReport(choices, names), "Report"), "Item"),
              QStringList({"Mirror", "Armchair", "Clock", "Lamp shade"}));
}

// An empty selection is no error: the report's window opens, no preview follows, and runReport
// answers Cancelled without a message.
TEST_F(CustomReportTest, ALowLimitAboveTheHighOneSelectsNothing) {
    choices.CUSTOMKEY = "Item";
    choices.RANGELOW = "Mirror";
    choices.RANGEHIGH = "Lamp";
    script().expectWindow("Report");
    EXPECT_EQ(runReport(customReport(choices, names), inventory), ReportOutcome::Cancelled);
    EXPECT_TRUE(script().messages().empty());
}

TEST_F(CustomReportTest, DescriptionAndHistoryBandsFollowTheFieldsInOrder) {
    makeInventory(inventory, {{.item = "Lamp"}});
    setFirstItemTexts(inventory, "Brass, pleated shade.", "Bought at the fair.");
    struct BandCase {
        bool description, history;
        QStringList texts;
    };
    for (const BandCase& row :
         {BandCase{true, false, {"Description:", "Brass, pleated shade."}},
          BandCase{false, true, {"History:", "Bought at the fair."}},
          BandCase{true,
                   true,
                   {"Description:", "Brass, pleated shade.", "History:", "Bought at the fair."}}}) {
        // PRINTCAST switches the Description band and PRINTBIGREVIEW the History band, whatever
        // their names suggest.
        choices.PRINTCAST = row.description;
        choices.PRINTBIGREVIEW = row.history;
        // Lamp has no value, so the caption prints with an empty text beside it, ahead of the
        // bands.
        choices.PRINTVALUE = true;
        const Page page = capturePages(inventory, customReport(choices, names), "Report")[0];
        // The rectangle starts below the page's header, whose texts would otherwise open the list.
        EXPECT_EQ(textsWithin(page, QRect(1000, 1000, 6000, 8000)),
                  QStringList({"Value", ""}) + row.texts);
    }
}

TEST_F(CustomReportTest, OptionsWindowOffersTheCaptionsAndRefillsTheRangesOnEverySortChange) {
    // Field 3 is the room: its new caption has to show on the PRINTSTAR1 box and in the sort list.
    names.setName(3, "Place");
    script().expectWindow("Set Custom Report Options", [this](QDialog& d) {
        EXPECT_EQ(d.findChild<QCheckBox*>("PRINTSTAR1")->text(), "Place");
        EXPECT_EQ(d.findChild<QCheckBox*>("PRINTCAST")->text(), "Description");
        auto* sortBy = d.findChild<QComboBox*>("CUSTOMKEY");
        EXPECT_EQ(sortBy->currentText(), "");
        EXPECT_EQ(sortBy->count(), 18);
        EXPECT_EQ(sortBy->itemText(0), "Brand");
        auto* low = d.findChild<QComboBox*>("RANGELOW");
        auto* high = d.findChild<QComboBox*>("RANGEHIGH");
        // Until a sort field is chosen there is nothing to offer as a limit.
        EXPECT_EQ(low->count(), 0);
        sortBy->setCurrentText("Place");
        // Each room is offered once, in order, though the household has six live items.
        EXPECT_EQ(items(low), QStringList({"Attic", "Bedroom", "Den", "Hall"}));
        // Text typed into a range box has to outlast the refilling of its list by the next sort
        // change.
        low->setEditText("Bed");
        sortBy->setCurrentText("Category");
        EXPECT_EQ(items(high), QStringList({"Decor", "Lighting"}));
        EXPECT_EQ(low->currentText(), "Bed");
        EXPECT_EQ(choices.RANGELOW, "Bed");
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    EXPECT_FALSE(chooseCustomOptions(choices, names, inventory, settingsFile));
    // Cancel makes the call answer false but does not undo the edits made so far.
    EXPECT_EQ(choices.CUSTOMKEY, "Category");
    // Nothing closed the main window's file.
    EXPECT_FALSE(inventory.items.isOpen());
}

TEST_F(CustomReportTest, OptionsWindowCarriesTheProgramIcon) {
    script().expectWindow("Set Custom Report Options", [](QDialog& d) {
        // QIcon has no equality operator, so both icons are drawn at 16 pixels and the images
        // compared.
        EXPECT_EQ(d.windowIcon().pixmap(16).toImage(), programIcon().pixmap(16).toImage());
        d.reject();
        return d.result();
    });
    chooseCustomOptions(choices, names, inventory, settingsFile);
}

TEST_F(CustomReportTest, PrintRunsTheReportAndKeepsTheChoicesForNextTime) {
    // The windows are queued in the order they appear: the options, the report's own window, the
    // page range and the preview.
    script().expectWindow("Set Custom Report Options", [](QDialog& d) {
        d.findChild<QCheckBox*>("PRINTTITLE")->click();
        d.findChild<QComboBox*>("CUSTOMKEY")->setCurrentText("Item");
        d.findChild<QComboBox*>("RANGELOW")->setEditText("C");
        d.findChild<QPushButton*>("PRINT2")->click();
        return d.result();
    });
    script().expectWindow("Report");
    answerPageRangeWithAllPages();
    QString pages;
    script().expectWindow("Report Preview", [&](QDialog& d) {
        pages = d.findChild<QLabel*>("zone2")->text();
        d.reject();
        return int(QDialog::Rejected);
    });
    // True tells that Print was pressed; rejecting the preview does not alter it.
    EXPECT_TRUE(chooseCustomOptions(choices, names, inventory, settingsFile));
    EXPECT_EQ(pages, "Page 1 of 1");
    EXPECT_TRUE(choices.PRINTTITLE);
    script().expectWindow("Set Custom Report Options", [](QDialog& d) {
        EXPECT_TRUE(d.findChild<QCheckBox*>("PRINTTITLE")->isChecked());
        EXPECT_EQ(d.findChild<QComboBox*>("CUSTOMKEY")->currentText(), "Item");
        // The tick and the sort field come back, the typed limit C does not.
        EXPECT_EQ(d.findChild<QComboBox*>("RANGELOW")->currentText(), "");
        d.reject();
        return d.result();
    });
    chooseCustomOptions(choices, names, inventory, settingsFile);
}

TEST_F(CustomReportTest, ValuesOfAHundredCharactersPrintWholeAndPushTheNextFieldDown) {
    makeInventory(inventory, {longValues()[0]});
    choices.PRINTTITLE = choices.PRINTSTAR1 = true;
    const Page page = capturePages(inventory, customReport(choices, names), "Report")[0];
    // The title's lines are told apart by the value column at x 2500 and the italic font. Wrapping
    // drops the blank at a line break, so joining them with blanks has to give the whole title
    // again.
    QStringList titleLines;
    int lastTitleLine = 0;
    for (const TextRun& run : page.texts())
        if (run.rect.x() == 1000 + 1500 && run.font.italic) {
            titleLines << run.text;
            lastTitleLine = std::max(lastTitleLine, run.rect.bottom());
        }
    EXPECT_EQ(titleLines.join(" "), longValues()[0].item);
    EXPECT_EQ(titleLines.size(), 2);
    const QStringList room = valuesOf({page}, "Room");
    ASSERT_FALSE(room.isEmpty());
    // The assertion above shows that a Room caption is on the page, so the pointer can be used.
    const TextRun* roomCaption = page.find("Room");
    EXPECT_GT(roomCaption->rect.top(), lastTitleLine);
    expectEveryTextFits(page);
}
