/*
 * Runs the Labels and Reports menus from the main window and checks their items, texts and effects
 * on the list. Report runs are scripted window by window, in the order they appear: progress, page
 * choice, preview. Finished reports reload the file and put the list back in item order, while a
 * cancelled one leaves it alone. Label calibration is opened twice to show which offsets were
 * kept.
 */
#include "mainwindowfixture.h"

#include "reports/labeloffsets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {
// A report run seen through to its preview, left with Exit.
void runToPreview(const QString& progressCaption, QString* pages) {
    // Scripts the windows before the report is chosen, because the choice returns only after the
    // last of them has closed. The text is written through pages during that run, so the string it
    // points to has to live until then.
    script().expectWindow(progressCaption);
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QPushButton*>("OK")->click();
        return int(QDialog::Accepted);
    });
    script().expectWindow("Report Preview", [=](QDialog& d) {
        *pages = d.findChild<QLabel*>("zone2")->text();
        // Leaving the preview is a reject even though the report itself succeeded.
        d.reject();
        return int(QDialog::Rejected);
    });
}

TEST_F(MainWindowTest, AReportReloadsTheFileAndReturnsTheListToItemOrder) {
    startWith({{"Lamp", "Lighting", "Attic"}, {"Chair", "Furniture", ""}});
    // Ticking this box lists the items by room, with the title in parentheses.
    qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->click();
    settle();
    // Chair has no room, so its row is empty and sorts first.
    ASSERT_EQ(rows(), (QStringList{"", "Attic (Lamp)"}));
    QString pages;
    runToPreview("Generating Report", &pages);
    choose(Feq::JUSTARTISTREPORT);
    EXPECT_EQ(pages, "Page 1 of 1");
    // Back in item order, which together with the cleared box below shows that the reload reset
    // the view.
    EXPECT_EQ(rows(), (QStringList{"Chair ()", "Lamp (Attic)"}));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->isChecked());
    EXPECT_TRUE(ZEPHIRA.isOpen());
}

TEST_F(MainWindowTest, EveryReportAndLabelItemIsReadyWithItsText) {
    start();
    // Relies on the control numbers running without a gap from the first label item to the last
    // report.
    for (int number = Feq::AVERY5160; number <= Feq::TITLEREVIEWREPORT; ++number) {
        EXPECT_TRUE(window->controlEnabled(number)) << number;
        EXPECT_FALSE(window->menuItem(number)->text().isEmpty()) << number;
    }
    EXPECT_EQ(window->menuItem(Feq::AVERY5160)->text(), "Print Address Labels (1\" x 2.63\")");
    EXPECT_EQ(window->menuItem(Feq::CUSTOMREPORT)->text(), "Custom Report");
}

TEST_F(MainWindowTest, LabelsAndReportsMenusListTheirItemsInControlOrder) {
    start();
    // Menus are found by their text, ampersand included. A title that matches none gives an empty
    // list, which then fails the comparison.
    const auto itemsOf = [&](const QString& menuTitle) {
        QStringList names;
        for (QAction* menu : window->menuBar()->actions())
            if (menu->text() == menuTitle)
                for (QAction* item : menu->menu()->actions())
                    names << item->objectName();
        return names;
    };
    // Builds the object names the menu items carry, menu followed by the control number, with both
    // ends included. Equal first and last give a single name.
    const auto numbered = [](int first, int last) {
        QStringList names;
        for (int number = first; number <= last; ++number)
            names << QString("menu%1").arg(number);
        return names;
    };
    // The separator has no name.
    EXPECT_EQ(itemsOf("&Labels"), numbered(Feq::AVERY5160, Feq::FILEFOLDER5066) + QStringList{""} +
                                      numbered(Feq::LABELCALIBRATION, Feq::LABELCALIBRATION));
    EXPECT_EQ(itemsOf("&Reports"), numbered(Feq::CUSTOMREPORT, Feq::TITLEREVIEWREPORT) +
                                       numbered(Feq::INSURANCEREPORT, Feq::INSURANCEREPORT));
}

TEST_F(MainWindowTest, LabelCalibrationKeepsEachStocksOffsetsAndPreviewsItsPage) {
    start();
    QString pages;
    script().expectWindow("Label Calibration", [](QDialog& d) {
        auto* stock = d.findChild<QComboBox*>("STOCK");
        EXPECT_EQ(stock->count(), 7);
        EXPECT_EQ(stock->itemText(0), "Address Labels (1\" x 2.63\")");
        // The second stock, whose offsets are read back below under 5198.
        stock->setCurrentIndex(1);
        d.findChild<QDoubleSpinBox*>("HORIZONTAL")->setValue(0.05);
        d.findChild<QDoubleSpinBox*>("VERTICAL")->setValue(-0.02);
        // Opens the preview scripted below while this dialog is still up, so the new offsets are
        // used before OK has been pressed.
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
    // Offsets are kept as whole hundredths of what the boxes show: 0.05 becomes 5 and -0.02
    // becomes -2.
    EXPECT_EQ(labelOffset("5198"), (LabelOffset{5, -2}));
    // The first stock was never touched, so its offset is still zero.
    EXPECT_EQ(labelOffset("5160"), LabelOffset{});
    script().expectWindow("Label Calibration", [](QDialog& d) {
        d.findChild<QComboBox*>("STOCK")->setCurrentIndex(1);
        EXPECT_DOUBLE_EQ(d.findChild<QDoubleSpinBox*>("HORIZONTAL")->value(), 0.05);
        EXPECT_DOUBLE_EQ(d.findChild<QDoubleSpinBox*>("VERTICAL")->value(), -0.02);
        // Changed and then cancelled, so the -2 stored earlier must survive and not turn into 30.
        d.findChild<QDoubleSpinBox*>("VERTICAL")->setValue(0.3);
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    choose(Feq::LABELCALIBRATION);
    EXPECT_EQ(labelOffset("5198"), (LabelOffset{5, -2}));
}

TEST_F(MainWindowTest, CancelInTheCustomReportOptionsDoesNotReload) {
    startWith({{"Lamp", "Lighting", "Attic"}, {"Chair", "Furniture", ""}});
    // The room order serves as a marker: a reload would put the list back in item order.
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
} // namespace
