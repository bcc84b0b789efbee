/*
 * Drives the window that sets spreadsheet columns to item fields, with a script standing in for
 * the user. SetUp writes a small table and queues the choice of that file, so a test queues just
 * the windows and messages that follow before it calls importSpreadsheet. The results are read
 * from the last message and from Home.TRV.
 */
#include "conversionfixture.h"

#include "interchange/sheetcolumnswindow.h"
#include "storage/fieldnames.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {
class SheetColumnsTest : public ConversionTest {
protected:
    void SetUp() override {
        // The quotes keep 12,50 one value although the comma also separates the columns.
        writeFile("Home.csv", "Name,Cost,Colour\n"
                              "Lamp,\"12,50\",red\n"
                              "Chair,7,blue\n");
        script().expectFile("Select Spreadsheet to Import", "Home.csv");
    }
    static QComboBox* column(QDialog& w, int c) {
        // The boxes are found by object name and counted from 0, so field0 belongs to the Name
        // column.
        return w.findChild<QComboBox*>(QStringLiteral("field%1").arg(c));
    }
    static void setField(QDialog& w, int c, const QString& shown) {
        QComboBox* combo = column(w, c);
        // A text that is not offered gives index -1, which clears the choice instead of failing
        // here.
        combo->setCurrentIndex(combo->findText(shown));
    }
};

TEST_F(SheetColumnsTest, ShowsTheFirstRowsAndTheGuessesAndImportsAsSet) {
    FieldNames names;
    names.setName(11, "Heir to"); // the user's names are offered
    script().expectWindow("Spreadsheet Columns", [](QDialog& w) {
        auto* table = w.findChild<QTableWidget*>("preview");
        EXPECT_EQ(table->rowCount(), 2);
        EXPECT_EQ(table->item(0, 1)->text(), "12,50");
        EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Name\n= Item");
        EXPECT_EQ(column(w, 0)->currentText(), "Item");
        EXPECT_EQ(column(w, 1)->currentText(), "Buy Price");
        EXPECT_EQ(column(w, 2)->currentText(), "(left out)");
        setField(w, 2, "Heir to");
        EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Colour\n= Heir to");
        auto* decimal = w.findChild<QComboBox*>("decimalMark");
        // The item data holds the enum as an int, so the choice does not hang on the words shown.
        decimal->setCurrentIndex(decimal->findData(int(DecimalMark::Comma)));
        w.findChild<QPushButton*>("ok")->click();
        return w.result();
    });
    script().expectWindow("Import Spreadsheet");
    script().expectMessage("Import Spreadsheet");
    importSpreadsheet(names, {});
    EXPECT_TRUE(script().lastMessage().text.startsWith("2 items of Home.csv are in the new item "
                                                       "file Home.TRV."));
    const std::vector<ItemRecord> items = itemsOf("Home.TRV");
    // Record 0 is the file's header record, so two rows give three records and the lamp is at
    // index 1.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].buyPrice.hundredths(), 1250);
    EXPECT_EQ(items[1].heir, "red");
    EXPECT_EQ(items[2].buyPrice.hundredths(), 700);
}

TEST_F(SheetColumnsTest, AFieldSetTwiceOrNoNameKeepsTheWindowOpenAndCancelWritesNothing) {
    script().expectWindow("Spreadsheet Columns", [](QDialog& w) {
        setField(w, 2, "Buy Price");
        w.findChild<QPushButton*>("ok")->click();
        // A refused OK leaves the window open, which lets the same lambda mend one fault and meet
        // the next.
        EXPECT_EQ(script().lastMessage().text,
                  "Two columns are set to Buy Price: leave one of them out.");
        setField(w, 2, "(left out)");
        setField(w, 0, "(left out)");
        w.findChild<QPushButton*>("ok")->click();
        EXPECT_EQ(script().lastMessage().text, "Set the column that names the items to Item.");
        EXPECT_NE(w.result(), QDialog::Accepted);
        w.findChild<QPushButton*>("cancel")->click();
        return w.result();
    });
    script().acceptEveryMessage();
    importSpreadsheet(FieldNames(), {});
    // The two are the refusals above; cancelling adds no message of its own.
    EXPECT_EQ(script().messages().size(), 2u);
    EXPECT_FALSE(QFileInfo::exists("Home.TRV"));
}
} // namespace
