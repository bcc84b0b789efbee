// Each user field of an item, one row of the field table: its value is shown, found, exported,
// offered to the custom report and printed on the insurance inventory.
#include "mainwindowfixture.h"
#include "succeeded.h"

#include "reports/reportdeclarations.h"
#include "storage/captionedfields.h"
#include "storage/fieldtable.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {
bool isAmount(int field) {
    return field == ItemField::BuyPrice || field == ItemField::Value;
}

// The rows a user fills in: those with a caption. The others are the photo's path, the two
// fields the conversions never carry, the deleted flag, the stamps, the sort keys, the
// list order flag, and the history and description kept in windows of their own.
std::vector<FieldRow> userFields() {
    std::vector<FieldRow> rows;
    for (const FieldRow& row : fieldTable)
        if (row.caption != 0)
            rows.push_back(row);
    return rows;
}

QString columnOf(const FieldRow& row) {
    return QString::fromLatin1(row.column.data(), qsizetype(row.column.size()));
}

// A marker no other field holds: the column's name for a text, an amount of its own.
QString textMarker(const FieldRow& row) {
    return "ZQ" + columnOf(row);
}
std::int64_t amountMarker(const FieldRow& row) {
    return 700000 + row.field * 100 + row.field; // hundredths: 7,0nn.nn
}

// The custom report's eighteen boxes offer the history and the description instead of these.
bool offeredToCustomReport(int field) {
    return field != ItemField::BuyDate && field != ItemField::BuyPrice;
}

// The insurance inventory's pages, run on the inventory.
std::vector<Page> insurancePages(const FieldNames& names, Inventory& inventory) {
    ReportDefinition report = insuranceInventory(InsuranceChoices{}, names, inventory);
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
    script().expectWindow("Generating Insurance Inventory");
    script().expectWindow("Choose Pages to Print", [](QDialog& d) {
        d.findChild<QPushButton*>("OK")->click();
        return int(QDialog::Accepted);
    });
    script().expectWindow("Report Preview", [&](QDialog& d) {
        for (int n = 1; n <= running->pageCount(); ++n)
            pages.push_back(running->page(n));
        d.reject();
        return int(QDialog::Rejected);
    });
    runReport(report, inventory);
    return pages;
}

class FieldRowTest : public MainWindowTest, public testing::WithParamInterface<FieldRow> {
protected:
    void SetUp() override {
        writeItemFile("Items.trv", {});
        ItemRecord r;
        ItemFile file(r);
        file.setName("Items.trv");
        EXPECT_TRUE(succeeded(file.open()));
        r.clear();
        Row row = r.toRow();
        for (const FieldRow& field : userFields()) {
            if (isAmount(field.field))
                row[field.field] = amountMarker(field);
            else
                row[field.field] = textMarker(field);
        }
        r.fromRow(row);
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
        file.close();
        // The window holds its open file locked; the conversion reads a copy.
        QFile::copy("Items.trv", "Export.trv");
        rememberItemFile("Items.trv");
        start();
    }
    // The marker as the window and the pages show it.
    QString shown() const {
        const FieldRow& field = GetParam();
        if (!isAmount(field.field))
            return textMarker(field);
        return Amount::fromHundredths(amountMarker(field)).toCurrencyText();
    }
    // The caption the user sees for the field.
    QString caption() const { return FieldNames().defaultName(GetParam().caption).trimmed(); }
};

TEST_P(FieldRowTest, IsShownFoundExportedOfferedAndPrinted) {
    const FieldRow& field = GetParam();
    // The window's entry for the field.
    EXPECT_EQ(fieldText(captionedField(field.field).control).trimmed(), shown());

    // Find looks in the texts; an amount is stored as a number, which no typed text finds.
    script().expectWindow("Find Matching Entries", [&](QDialog& d) {
        d.findChild<QLineEdit*>("FINDSTRING")->setText(shown());
        d.findChild<QPushButton*>("OK")->click();
        return d.result();
    });
    if (isAmount(field.field))
        script().expectMessage("Find Matching Item Entries");
    press(Feq::FIND);
    EXPECT_TRUE(script().allAnswered());
    if (isAmount(field.field)) {
        EXPECT_EQ(script().lastMessage().text, "No Matching Items Were Found");
    } else {
        EXPECT_EQ(tabs().last(), "Has \"" + shown() + "\"");
        EXPECT_EQ(rows().size(), 1);
    }

    // The CSV line.
    script().expectFile("Select File to Convert to .CSV", "Export.trv");
    script().expectWindow("Converting File", [](QDialog& d) { return d.exec(); });
    choose(Feq::CONVERTTOCSV);
    QFile csv("Export.CSV");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    const QList<QByteArray> values = lines[1].trimmed().split(',');
    ASSERT_EQ(values.size(), qsizetype(fieldTable.size()));
    const QByteArray expected = isAmount(field.field)
                                    ? QByteArray::number(double(amountMarker(field)) / 100, 'f', 2)
                                    : "\"" + textMarker(field).toUtf8() + "\"";
    EXPECT_EQ(values[field.field], expected);

    // The custom report's choices.
    QStringList offered;
    script().expectWindow("Set Custom Report Options", [&](QDialog& d) {
        for (QCheckBox* box : d.findChildren<QCheckBox*>())
            offered << box->text().remove('&').trimmed();
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    choose(Feq::CUSTOMREPORT);
    EXPECT_EQ(offered.contains(caption()), offeredToCustomReport(field.field))
        << offered.join('|').toStdString();

    // The item's page of the insurance inventory: the one headed by its title.
    QStringList printed;
    for (const Page& page : insurancePages(FieldNames(), window->inventory())) {
        QStringList texts;
        bool headed = false;
        for (const TextRun& run : page.texts()) {
            texts << run.text;
            headed |= run.font.points == 13 && run.font.bold && run.text == "ZQtitle";
        }
        if (headed)
            printed = texts;
    }
    EXPECT_TRUE(printed.join('\n').contains(shown())) << printed.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(UserFields, FieldRowTest, testing::ValuesIn(userFields()),
                         [](const testing::TestParamInfo<FieldRow>& param) {
                             return columnOf(param.param).toStdString();
                         });
} // namespace
