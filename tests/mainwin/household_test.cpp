/*
 * Drives the household details window and the insurance report from the main window's menu.
 * Answers are queued first, and the menu choice that follows opens the windows and uses them up,
 * so the queueing has to come before each choose. The household test judges by what is read back
 * from the item file, while the report test follows the windows from the options to the preview
 * and takes the page label there.
 */
#include "mainwindowfixture.h"

#include "mainwin/householdwindow.h"
#include "reports/insurance.h"
#include "storage/household.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The answer runs when a later menu choice opens the window, after this function has returned, so
// it captures copies. Of button only the pointer is copied, so its text must live until then.
void answerHousehold(const std::function<void(QDialog&)>& typing, const char* button) {
    script().expectWindow("Household Details", [=](QDialog& d) {
        typing(d);
        d.findChild<QPushButton*>(button)->click();
        return d.result();
    });
}

TEST_F(MainWindowTest, HouseholdDetailsFromTheFileMenuAreSavedInTheItemFileWithOkOnly) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    answerHousehold(
        [](QDialog& d) {
            d.findChild<QLineEdit*>(HouseholdFeq::OWNER)->setText("Ingrid Berg");
            d.findChild<QPlainTextEdit*>(HouseholdFeq::ADDRESS)
                ->setPlainText("12 Harbour Road\nOldtown");
            d.findChild<QLineEdit*>(HouseholdFeq::POLICY)->setText("HP-0042-77");
        },
        HouseholdFeq::OK);
    choose(Feq::HOUSEHOLDDETAILS);
    const Household saved{"Ingrid Berg", "12 Harbour Road\nOldtown", "", "HP-0042-77", ""};
    EXPECT_EQ(readHousehold(window->inventory().items.file()).household, saved);

    // The second round checks two things: the owner saved before is filled in again, and a name
    // typed before Cancel does not reach the file.
    answerHousehold(
        [](QDialog& d) {
            EXPECT_EQ(d.findChild<QLineEdit*>(HouseholdFeq::OWNER)->text(), "Ingrid Berg");
            d.findChild<QLineEdit*>(HouseholdFeq::OWNER)->setText("Someone else");
        },
        HouseholdFeq::CANCEL);
    choose(Feq::HOUSEHOLDDETAILS);
    EXPECT_EQ(readHousehold(window->inventory().items.file()).household, saved);
}

TEST_F(MainWindowTest, TheInsuranceInventoryAsksItsOptionsFirstAndCancelPrintsNothing) {
    startWith({{"Lamp", "Lighting", "Attic"}, {"Chair", "Furniture", "Den"}});
    script().expectWindow("Insurance Inventory Options", [](QDialog& d) {
        d.findChild<QPushButton*>(InsuranceFeq::CANCEL)->click();
        return d.result();
    });
    choose(Feq::INSURANCEREPORT);
    // Stops here if the options window never opened, so its unused answer cannot be mistaken for
    // the second run's.
    ASSERT_TRUE(script().allAnswered());

    script().expectWindow("Insurance Inventory Options", [](QDialog& d) {
        d.findChild<QPushButton*>(InsuranceFeq::OK)->click();
        return d.result();
    });
    script().expectWindow("Generating Insurance Inventory");
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QPushButton*>("OK")->click();
        return int(QDialog::Accepted);
    });
    // Filled by reference while the preview is open, so it has to outlive the choose below.
    QString pages;
    script().expectWindow("Report Preview", [&](QDialog& d) {
        pages = d.findChild<QLabel*>("zone2")->text();
        d.reject();
        return int(QDialog::Rejected);
    });
    choose(Feq::INSURANCEREPORT);
    // As it opens: photos, one item per page, by room, every room.
    EXPECT_TRUE(window->reportChoices().insurance.photos);
    EXPECT_TRUE(window->reportChoices().insurance.onePerPage);
    EXPECT_FALSE(window->reportChoices().insurance.byHeir);
    EXPECT_TRUE(window->reportChoices().insurance.rooms.isEmpty());
    // The cover, the summary and a page for each item.
    EXPECT_EQ(pages, "Page 1 of 4");
    EXPECT_TRUE(window->inventory().items.isOpen());
}
} // namespace
