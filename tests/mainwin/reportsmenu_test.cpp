/*
 * Runs the reports, labels and calibration from the main window's menus and checks both their
 * output and the state the window is left in. Helpers queue answers for the windows a run opens,
 * up to the preview, which is either left at once or saved as a PDF and read back as text. A test
 * must queue every window, in the order it opens, before it chooses the command. Two tests loop
 * over tables whose rows hold one function to set something up and one to check that it was kept
 * after a report.
 */
#include "mainwindowfixture.h"
#include "numbereditems.h"

#include "reports/insurance.h"
#include "reports/labeloffsets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace {
// A report run seen through to its preview, left with Exit.
void runToPreview(const QString& progressCaption, QString* pages) {
    // Queues three windows in the order they open and returns at once. The preview's page text is
    // written through pages later, while the command runs, so the string has to outlive the
    // choose() that follows.
    script().expectWindow(progressCaption);
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QPushButton*>("OK")->click();
        return int(QDialog::Accepted);
    });
    script().expectWindow("Report Preview", [=](QDialog& d) {
        *pages = d.findChild<QLabel*>("zone2")->text();
        // Leaving by reject prints nothing.
        d.reject();
        return int(QDialog::Rejected);
    });
}

TEST_F(MainWindowTest, AReportReloadsTheFileAndReturnsTheListToItemOrder) {
    startWith({{"Lamp", "Lighting", "Attic"}, {"Chair", "Furniture", ""}});
    // Turns the list to room order, which the report is expected to undo. The rows then read "room
    // (item)", and the chair, having no room, gives an empty row.
    qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->click();
    settle();
    // An ASSERT, because the check for item order after the report would mean nothing if the order
    // had not changed first.
    ASSERT_EQ(rows(), (QStringList{"", "Attic (Lamp)"}));
    QString pages;
    runToPreview("Generating Report", &pages);
    choose(Feq::JUSTARTISTREPORT);
    EXPECT_EQ(pages, "Page 1 of 1");
    // The report closes the file and loads it again, so the rows are back in item order, the box
    // is unchecked and the file is open.
    EXPECT_EQ(rows(), (QStringList{"Chair ()", "Lamp (Attic)"}));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->isChecked());
    EXPECT_TRUE(window->inventory().items.isOpen());
}

TEST_F(MainWindowTest, EveryReportAndLabelItemIsReadyWithItsText) {
    start();
    // Relies on the label and report commands being numbered without a gap, so menuItem() has an
    // item for each number.
    for (int number = Feq::AVERY5160; number <= Feq::TITLEREVIEWREPORT; ++number) {
        EXPECT_TRUE(window->controlEnabled(number)) << number;
        EXPECT_FALSE(window->menuItem(number)->text().isEmpty()) << number;
    }
    EXPECT_EQ(shownText(window->menuItem(Feq::AVERY5160)), "Print Address Labels (1\" x 2.63\")");
    EXPECT_EQ(shownText(window->menuItem(Feq::CUSTOMREPORT)), "Custom Report");
}

TEST_F(MainWindowTest, LabelsAndReportsMenusListTheirItemsInControlOrder) {
    start();
    // Compares titles with their "&" included. A title that matches no menu gives an empty list,
    // which fails the comparison instead of stopping the test.
    const auto itemsOf = [&](const QString& menuTitle) {
        QStringList names;
        for (QAction* menu : window->menuBar()->actions())
            if (menu->text() == menuTitle)
                for (QAction* item : menu->menu()->actions())
                    names << item->objectName();
        return names;
    };
    // Builds the object names the menus are expected to have, "menu" and the control number. Both
    // ends are included, so the same number given twice yields one name.
    const auto numbered = [](int first, int last) {
        QStringList names;
        for (int number = first; number <= last; ++number)
            names << QString("menu%1").arg(number);
        return names;
    };
    // The separator has no name.
    EXPECT_EQ(itemsOf("&Labels"), numbered(Feq::AVERY5160, Feq::FILEFOLDER5066) +
                                      numbered(Feq::ASSETTAG22805, Feq::BOXLABEL) +
                                      QStringList{""} +
                                      numbered(Feq::LABELCALIBRATION, Feq::LABELCALIBRATION));
    EXPECT_EQ(itemsOf("&Reports"), numbered(Feq::CUSTOMREPORT, Feq::TITLEREVIEWREPORT) +
                                       numbered(Feq::INSURANCEREPORT, Feq::INSURANCEREPORT) +
                                       QStringList{"worthReports"});
    // The items of the submenus within Reports. A plain item has no menu of its own and is passed
    // over, so the names come from worthReports alone.
    QStringList worthItems;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->text() == "&Reports")
            for (QAction* item : menu->menu()->actions())
                if (item->menu())
                    for (QAction* worth : item->menu()->actions())
                        worthItems << worth->objectName();
    EXPECT_EQ(worthItems, numbered(Feq::WARRANTIESREPORT, Feq::LOSSCLAIM));
}

TEST_F(MainWindowTest, LabelCalibrationKeepsEachStocksOffsetsAndPreviewsItsPage) {
    start();
    QString pages;
    script().expectWindow("Label Calibration", [](QDialog& d) {
        auto* stock = d.findChild<QComboBox*>("STOCK");
        // The sheets: a roll's label is its page, fed by its printer.
        EXPECT_EQ(stock->count(), 8);
        EXPECT_EQ(stock->itemText(0), "Address Labels (1\" x 2.63\")");
        // The second sheet, which the checks below find in the settings as "5198". The stock is
        // chosen before the offsets are set, as they belong to the stock shown.
        stock->setCurrentIndex(1);
        d.findChild<QDoubleSpinBox*>("HORIZONTAL")->setValue(0.05);
        d.findChild<QDoubleSpinBox*>("VERTICAL")->setValue(-0.02);
        // Opens the preview while this window is still up, so the answer to the preview, queued
        // further down, is used before OK is clicked here.
        d.findChild<QPushButton*>("PRINTPAGE")->click();
        d.findChild<QPushButton*>("OK")->click();
        return d.result();
    });
    script().expectWindow("Report Preview", [&](QDialog& d) {
        pages = d.findChild<QLabel*>("zone2")->text();
        d.reject();
        return int(QDialog::Rejected);
    });
    choose(Feq::LABELCALIBRATION);
    EXPECT_EQ(pages, "Page 1 of 1");
    // Offsets are kept in whole hundredths: 0.05 becomes 5 and -0.02 becomes -2.
    EXPECT_EQ(labelOffset(settingsFile, "5198"), (LabelOffset{5, -2}));
    // The first stock was shown but not changed, so it keeps the default offset.
    EXPECT_EQ(labelOffset(settingsFile, "5160"), LabelOffset{});
    script().expectWindow("Label Calibration", [](QDialog& d) {
        d.findChild<QComboBox*>("STOCK")->setCurrentIndex(1);
        EXPECT_DOUBLE_EQ(d.findChild<QDoubleSpinBox*>("HORIZONTAL")->value(), 0.05);
        EXPECT_DOUBLE_EQ(d.findChild<QDoubleSpinBox*>("VERTICAL")->value(), -0.02);
        // Changed and then cancelled: the settings must still hold -2 afterwards, not 30.
        d.findChild<QDoubleSpinBox*>("VERTICAL")->setValue(0.3);
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    choose(Feq::LABELCALIBRATION);
    EXPECT_EQ(labelOffset(settingsFile, "5198"), (LabelOffset{5, -2}));
}

TEST_F(MainWindowTest, CancelInTheCustomReportOptionsDoesNotReload) {
    startWith({{"Lamp", "Lighting", "Attic"}, {"Chair", "Furniture", ""}});
    // Room order serves as the mark here: a reload would put the list back in item order.
    qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->click();
    settle();
    script().expectWindow("Set Custom Report Options", [](QDialog& d) {
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    choose(Feq::CUSTOMREPORT);
    // No reload: the list is still in room order.
    EXPECT_EQ(rows(), (QStringList{"", "Attic (Lamp)"}));
}

// What is chosen in a report's options window before Print, and how the window shows it
// when it opens again.
struct KeptChoices {
    // Printed when a check fails, to tell which report it was.
    const char* name;
    // The menu command that opens the options window.
    int control;
    const char* optionsCaption;
    // The object name of the button that starts the report; the two windows name theirs
    // differently.
    const char* printButton;
    const char* progressCaption;
    const char* pages; // as the preview tells them
    std::function<void(QDialog&)> choose;
    // Run on the second opening, before anything in the window is touched.
    std::function<void(QDialog&)> expectChosen;
};

TEST_F(MainWindowTest, AReportsOptionsChosenOnceAreOfferedAgainTheNextTime) {
    startWith({{"Lamp", "Lighting", "Attic"}, {"Chair", "Furniture", "Den"}});
    // The two lookups are captured by reference in the table below, which is used up within this
    // test.
    const auto box = [](QDialog& d, const char* name) { return d.findChild<QCheckBox*>(name); };
    const auto button = [](QDialog& d, const char* name) {
        return d.findChild<QRadioButton*>(name);
    };
    // The name hides the rows() that other tests call, so the list cannot be read under that name
    // here.
    const KeptChoices rows[] = {
        {"custom", Feq::CUSTOMREPORT, "Set Custom Report Options", "PRINT2", "Report",
         "Page 1 of 1",
         [&](QDialog& d) {
             // click() toggles, so these steps depend on the state a first opening shows: both
             // boxes start unchecked.
             box(d, "PRINTSTAR1")->click();
             box(d, "PRINTCAST")->click();
             d.findChild<QComboBox*>("CUSTOMKEY")->setCurrentText("Room");
             d.findChild<QComboBox*>("RANGELOW")->setEditText("B");
         },
         [&](QDialog& d) {
             EXPECT_TRUE(box(d, "PRINTSTAR1")->isChecked());
             EXPECT_TRUE(box(d, "PRINTCAST")->isChecked());
             // Not touched above, and expected unchecked, so a window that simply came up with
             // every box checked would fail.
             EXPECT_FALSE(box(d, "PRINTTITLE")->isChecked());
             EXPECT_EQ(d.findChild<QComboBox*>("CUSTOMKEY")->currentText(), "Room");
             // The range is typed anew for each report.
             EXPECT_EQ(d.findChild<QComboBox*>("RANGELOW")->currentText(), "");
         }},
        {"insurance", Feq::INSURANCEREPORT, "Insurance Inventory Options", InsuranceFeq::OK,
         "Generating Insurance Inventory", "Page 1 of 3",
         [&](QDialog& d) {
             // Starts checked, so the click turns it off; the second opening must show it
             // unchecked.
             box(d, InsuranceFeq::PHOTOS)->click();
             box(d, InsuranceFeq::PHOTOSONLY)->click();
             button(d, InsuranceFeq::ASMANYASFIT)->click();
             button(d, InsuranceFeq::BYHEIR)->click();
             // Turned off before a room is picked, as the choice of single rooms is what is to be
             // kept.
             box(d, InsuranceFeq::ALLROOMS)->click();
             auto* rooms = d.findChild<QListWidget*>(InsuranceFeq::ROOMS);
             // front() needs a match: Den is in the list because the chair written above stands
             // there.
             rooms->findItems("Den", Qt::MatchExactly).front()->setCheckState(Qt::Checked);
             d.findChild<QLineEdit*>(InsuranceFeq::LIMIT)->setText("10.00");
         },
         [&](QDialog& d) {
             EXPECT_FALSE(box(d, InsuranceFeq::PHOTOS)->isChecked());
             EXPECT_TRUE(box(d, InsuranceFeq::PHOTOSONLY)->isChecked());
             EXPECT_TRUE(button(d, InsuranceFeq::ASMANYASFIT)->isChecked());
             EXPECT_TRUE(button(d, InsuranceFeq::BYHEIR)->isChecked());
             EXPECT_FALSE(box(d, InsuranceFeq::ALLROOMS)->isChecked());
             // Gathers every checked room, so that a room checked besides Den is noticed too.
             QStringList checked;
             auto* rooms = d.findChild<QListWidget*>(InsuranceFeq::ROOMS);
             for (int i = 0; i < rooms->count(); ++i)
                 if (rooms->item(i)->checkState() == Qt::Checked)
                     checked << rooms->item(i)->text();
             EXPECT_EQ(checked, QStringList{"Den"});
             EXPECT_EQ(d.findChild<QLineEdit*>(InsuranceFeq::LIMIT)->text(), "10.00");
         }},
    };
    for (const KeptChoices& row : rows) {
        // Queued ahead of runToPreview(), since the options window opens before the progress
        // window. It refers to row, which is still the current one when choose() runs.
        script().expectWindow(row.optionsCaption, [&](QDialog& d) {
            row.choose(d);
            d.findChild<QPushButton*>(row.printButton)->click();
            return d.result();
        });
        QString pages;
        runToPreview(row.progressCaption, &pages);
        choose(row.control);
        // A window that did not open would leave its answer in the queue, to be taken wrongly by
        // the second half, so the test stops here.
        ASSERT_TRUE(script().allAnswered()) << row.name;
        EXPECT_EQ(pages, row.pages) << row.name;

        // The second opening is only looked at and then rejected, so no progress or preview window
        // is queued for it.
        script().expectWindow(row.optionsCaption, [&](QDialog& d) {
            row.expectChosen(d);
            d.reject();
            return d.result();
        });
        choose(row.control);
        EXPECT_TRUE(script().allAnswered()) << row.name;
    }
}

// What the window keeps for the whole run outlasts a report, which closes the file and loads
// it again: the find window's text and its letter-case choice, and the undo list.
TEST_F(MainWindowTest, WhatTheWindowKeepsForTheRunOutlastsAReport) {
    // One thing the window keeps: use() brings it about before the report, and expectKept() looks
    // for it after.
    struct Kept {
        const char* name;
        std::function<void()> use;
        std::function<void()> expectKept;
    };
    const Kept kept[] = {
        {"find",
         [this] {
             script().expectWindow("Find Matching Entries", [](QDialog& d) {
                 // Typed in small letters; the check after the report expects it offered back in
                 // capitals, as "LAMP".
                 d.findChild<QLineEdit*>("FINDSTRING")->setText("lamp");
                 d.findChild<QCheckBox*>("IGNORECASE")->setChecked(true);
                 d.findChild<QPushButton*>("OK")->click();
                 return d.result();
             });
             press(Feq::FIND);
             EXPECT_EQ(rows(), QStringList{"Lamp (Attic)"});
         },
         [this] {
             // Both start out different from what is expected, so the checks fail if the find
             // window does not open.
             QString offered;
             bool ignoringCase = false;
             script().expectWindow("Find Matching Entries", [&](QDialog& d) {
                 offered = d.findChild<QLineEdit*>("FINDSTRING")->text();
                 ignoringCase = d.findChild<QCheckBox*>("IGNORECASE")->isChecked();
                 d.findChild<QPushButton*>("CANCEL")->click();
                 return d.result();
             });
             press(Feq::FIND);
             EXPECT_EQ(offered, "LAMP");
             EXPECT_TRUE(ignoringCase);
         }},
        {"undo",
         [this] {
             // Changes the item shown after the start, the chair, which is first in title order.
             typeInto(Feq::MOV_TITLE, "Chair 2");
             press(Feq::SAVE);
             EXPECT_EQ(rows(), (QStringList{"Chair 2 (Den)", "Lamp (Attic)"}));
         },
         [this] {
             // The report has closed and loaded the file since the save, and Undo must still find
             // the change and give the old title back.
             press(Feq::UNDO);
             EXPECT_EQ(rows(), (QStringList{"Chair (Den)", "Lamp (Attic)"}));
         }},
    };
    for (const Kept& row : kept) {
        // Each row gets a fresh file and window, so nothing kept by one row can help the next.
        startWith({{"Lamp", "Lighting", "Attic"}, {"Chair", "Furniture", "Den"}});
        row.use();
        QString pages;
        runToPreview("Generating Report", &pages);
        choose(Feq::JUSTTITLEREPORT);
        ASSERT_TRUE(script().allAnswered()) << row.name;
        row.expectKept();
        EXPECT_TRUE(script().allAnswered()) << row.name;
        // Destroyed here so that the next round's startWith() begins without a window.
        window.reset();
    }
}
} // namespace

namespace {
// The text of a PDF the preview saved.
QString pdfText(const QString& pdf) {
    QProcess p;
    // The "-" sends the text to standard output. If the tool cannot be run the result is empty, so
    // a check that a word is absent needs one beside it for a word that must be there.
    p.start("pdftotext", {pdf, "-"});
    // -1 waits without a time limit; the output is read after the tool has ended, so it is
    // complete.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The preview's pages saved as a PDF.
void savePreview(const QString& pdf) {
    // The file dialog and the message are queued from inside the preview's answer, just before
    // SAVEPDF opens them. The name is copied because the lambda outlives this call.
    script().expectWindow("Report Preview", [pdf](QDialog& d) {
        script().expectFile("Save as PDF", pdf);
        script().expectMessage("Saved as PDF");
        d.findChild<QAction*>("SAVEPDF")->trigger();
        d.reject();
        return int(QDialog::Rejected);
    });
}

// Must be queued between the report's progress window and the preview, where the page choice
// opens.
void answerPageRange() {
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QPushButton*>("OK")->click();
        return int(QDialog::Accepted);
    });
}

// Chair and Rake in the Attic, Lamp in the Hall: numbered 1 to 3.
void writeRoomItems() {
    writeNumberedItems("Items.trv", 3, [](ItemRecord& r, int i) {
        // i counts from 1, so i - 1 picks from the lists: item 2 is the lamp, in the hall.
        r.title = QStringList{"Chair", "Lamp", "Rake"}[i - 1];
        r.room = QStringList{"Attic", "Hall", "Attic"}[i - 1];
        r.createdDate = 81000;
        // The date is the same for the three items, so the time sets their moments of creation
        // apart.
        r.createdTime = i;
    });
    // start() then opens this file without being given it.
    rememberItemFile("Items.trv");
}
} // namespace

TEST_F(MainWindowTest, LabelsPrintForTheShownItemWhenItIsChosen) {
    writeRoomItems();
    start();
    // Rows count from 1 in title order: Chair, Lamp, Rake.
    clickRow(2);
    ASSERT_EQ(fieldText(Feq::MOV_TITLE), "Lamp");
    // Here the progress window opens before the options window; for the box label it is the other
    // way round.
    script().expectWindow("Generating Report");
    script().expectWindow("Start at Label", [](QDialog& d) {
        auto* chosen = d.findChild<QRadioButton*>("CHOSENITEMS");
        // No item was marked, so the shown item alone counts as chosen, and the button says 1.
        EXPECT_EQ(chosen->text(), "The &chosen items (1)");
        chosen->setChecked(true);
        d.findChild<QCheckBox*>("CODES")->setChecked(true);
        d.findChild<QPushButton*>("OK")->click();
        return d.result();
    });
    answerPageRange();
    savePreview("labels.pdf");
    choose(Feq::AVERY5160);
    const QString text = pdfText("labels.pdf");
    // The lamp is item 2, so its code reads TRV-2. This also shows that the PDF gave some text,
    // without which the next check would prove nothing.
    EXPECT_TRUE(text.contains("Lamp") && text.contains("TRV-2")) << text.toStdString();
    EXPECT_FALSE(text.contains("Chair") || text.contains("Rake")) << text.toStdString();
}

TEST_F(MainWindowTest, ABoxLabelListsTheRoomChosenOnTheStockChosen) {
    writeRoomItems();
    start();
    script().expectWindow("Print Box Label", [](QDialog& d) {
        auto* stock = d.findChild<QComboBox*>("STOCK");
        // Looked up by its text and not by position, so the test does not depend on the order of
        // the stocks.
        stock->setCurrentIndex(stock->findText("Asset Tags (1.5\" x 1.5\")"));
        // The highest starting label follows the stock chosen: a sheet of these tags has 24.
        EXPECT_EQ(d.findChild<QSpinBox*>("START")->maximum(), 24);
        // Listing a room's items is the choice offered at first, so picking the room is enough.
        EXPECT_TRUE(d.findChild<QRadioButton*>("ROOMITEMS")->isChecked());
        d.findChild<QComboBox*>("ROOM")->setCurrentText("Attic");
        d.findChild<QPushButton*>("OK")->click();
        return d.result();
    });
    script().expectWindow("Generating Box Label");
    answerPageRange();
    savePreview("box.pdf");
    choose(Feq::BOXLABEL);
    const QString text = pdfText("box.pdf");
    // Both items of the Attic must be listed; the lamp, in the Hall, must not.
    EXPECT_TRUE(text.contains("Chair") && text.contains("Rake")) << text.toStdString();
    EXPECT_FALSE(text.contains("Lamp")) << text.toStdString();
}
