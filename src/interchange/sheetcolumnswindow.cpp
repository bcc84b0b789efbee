/*
 * Lets the user match the columns of a table to item fields before importing it. importSpreadsheet
 * leads: it asks for a file, reads its header and first rows, shows them through
 * chooseSheetColumns and passes the resulting options to importSheet, going no further once a step
 * yields nothing. In the window each column has a combo box whose item data is a field number.
 * Guesses from the headers preset the boxes, the preview's header repeats the choice, and the same
 * boxes are read when Import is pressed and again when the options are built.
 */
#include "sheetcolumnswindow.h"

#include "conversionsteps.h"
#include "sheetfields.h"

#include "platform/modal.h"
#include "platform/ui/namedcombobox.h"
#include "platform/ui/windowbuilder.h"
#include "storage/captionedfields.h"
#include "storage/fieldnames.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int previewRows = 8;

// The user's name of a field where it has one.
QString shownName(int field, const FieldNames& names) {
    // Captioned fields go by the caption the user sees; the history and the description have none
    // here and fall to the default name.
    for (const CaptionedField& f : captionedFields)
        if (f.column == field)
            return names.shown(f.caption);
    return sheetFieldName(field);
}

QComboBox* fieldChoice(int guessed, const FieldNames& names, QWidget* parent) {
    auto* combo = new NamedComboBox(parent);
    combo->addItem(QStringLiteral("(left out)"), noField);
    for (const SheetField& f : sheetFields())
        combo->addItem(shownName(f.field, names), f.field);
    // "(left out)" carries noField as its data, so a column without a guess finds that entry by
    // the same lookup.
    combo->setCurrentIndex(combo->findData(guessed));
    return combo;
}

QTableWidget* preview(const SheetStart& start, QWidget* parent) {
    auto* table = new QTableWidget(int(start.rows.size()), int(start.headers.size()), parent);
    table->setObjectName(QStringLiteral("preview"));
    table->setAccessibleName(QStringLiteral("First rows"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    // Rows may be shorter or longer than the header: missing cells stay empty and surplus values
    // are not shown. simplified() folds line breaks inside a value, so it stays on one line.
    for (int r = 0; r < int(start.rows.size()); ++r)
        for (int c = 0; c < start.rows[std::size_t(r)].size() && c < start.headers.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(start.rows[std::size_t(r)][c].simplified()));
    table->verticalHeader()->setVisible(false);
    return table;
}

// Why the chosen fields cannot be imported; empty when they can.
QString refusalOfChoices(const std::vector<QComboBox*>& choices, const FieldNames& names) {
    std::vector<int> fields;
    for (QComboBox* combo : choices) {
        const int field = combo->currentData().toInt();
        // noField may repeat, since several columns can be left out; a real field may not, as two
        // columns would write the same place in a row.
        if (field != noField && std::find(fields.begin(), fields.end(), field) != fields.end())
            return QStringLiteral("Two columns are set to %1: leave one of them out.")
                .arg(shownName(field, names));
        fields.push_back(field);
    }
    // importSheet refuses a table without a title column as well; asking here keeps the window
    // open, so the choice can be changed.
    if (std::find(fields.begin(), fields.end(), int(ItemField::Title)) == fields.end())
        return QStringLiteral("Set the column that names the items to %1.")
            .arg(shownName(ItemField::Title, names));
    return {};
}

void showChoice(QTableWidget& table, int column, const QString& header, const QComboBox& combo) {
    const bool left = combo.currentData().toInt() == noField;
    // The table owns its header items and deletes the old one when another is set, so a new choice
    // can simply put a fresh item in place.
    table.setHorizontalHeaderItem(
        column, new QTableWidgetItem(header + QStringLiteral("\n") +
                                     (left ? QStringLiteral("(left out)")
                                           : QStringLiteral("= ") + combo.currentText())));
}
} // namespace

std::optional<SheetImportOptions> chooseSheetColumns(const QString& source, const SheetStart& start,
                                                     const FieldNames& names) {
    QDialog window;
    frameWindow(window, QStringLiteral("Spreadsheet Columns"));
    // Its first size in the desktop's font, smaller where that would not fit the screen.
    constexpr QSize firstSize(360, 320);
    window.setFont(windowFontToFit(firstSize, windowRoom()));
    const DialogUnits units(window.font());
    auto* layout = new QVBoxLayout(&window);
    auto* intro = new QLabel(QStringLiteral("The first rows of %1. Set each column to the field "
                                            "it fills, or leave it out.")
                                 .arg(source),
                             &window);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    QTableWidget* table = preview(start, &window);
    layout->addWidget(table, 1);

    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it and the boxes in it.
    auto* columns = new QWidget;
    auto* form = new QFormLayout(columns);
    // One entry per header, in column order, so the index c serves for the guess, the preview
    // column and the combo box alike.
    const std::vector<int> guessed = guessSheetFields(start.headers, names);
    std::vector<QComboBox*> choices;
    for (int c = 0; c < start.headers.size(); ++c) {
        QComboBox* combo = fieldChoice(guessed[std::size_t(c)], names, columns);
        combo->setObjectName(QStringLiteral("field%1").arg(c));
        const QString header = start.headers[c].isEmpty() ? QStringLiteral("(column %1)").arg(c + 1)
                                                          : start.headers[c];
        form->addRow(header + QLatin1Char(':'), combo);
        // The box was preset before its signal is connected, so the first label has to be set by
        // hand.
        showChoice(*table, c, header, *combo);
        // The lambda copies c, header and combo, because they end with this turn of the loop while
        // the box lives on.
        QObject::connect(combo, &QComboBox::currentIndexChanged, table,
                         [table, c, header, combo] { showChoice(*table, c, header, *combo); });
        choices.push_back(combo);
    }
    auto* scroll = new QScrollArea(&window);
    scroll->setAccessibleName(QStringLiteral("Fields of the columns"));
    scroll->setWidget(columns);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);

    auto* values = new QFormLayout;
    auto* decimal = new NamedComboBox(&window);
    decimal->setObjectName(QStringLiteral("decimalMark"));
    decimal->addItem(QStringLiteral("Decimal mark as each column's amounts show it"),
                     int(DecimalMark::Guess));
    decimal->addItem(QStringLiteral("Decimal point: 1,234.56"), int(DecimalMark::Point));
    decimal->addItem(QStringLiteral("Decimal comma: 1.234,56"), int(DecimalMark::Comma));
    values->addRow(QStringLiteral("&Amounts:"), decimal);
    auto* dates = new NamedComboBox(&window);
    dates->setObjectName(QStringLiteral("dateOrder"));
    dates->addItem(QStringLiteral("Month/day/year, or year-month-day"));
    dates->addItem(QStringLiteral("Day/month/year, or year-month-day"));
    values->addRow(QStringLiteral("&Dates:"), dates);
    // The same name is shown here and put in the options, so the file the user sees named is the
    // one written.
    const QString target = conversionTargetName(source, QStringLiteral("TRV"));
    values->addRow(QStringLiteral("New item file:"), new QLabel(target, &window));
    layout->addLayout(values);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Import"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    // A refusal leaves the window open with the choices as they were; a set that passes accepts
    // it.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, [&] {
        const QString refusal = refusalOfChoices(choices, names);
        if (refusal.isEmpty())
            window.accept();
        else
            Modal::message(refusal, QStringLiteral("Spreadsheet Columns"),
                           Modal::Icon::Exclamation);
    });
    window.resize(units.x(firstSize.width()), units.y(firstSize.height()));
    if (Modal::run(&window) != QDialog::Accepted)
        return std::nullopt;

    SheetImportOptions options;
    options.source = source;
    options.target = target;
    // Pushed in column order, since the import takes the position in fields as the column number.
    for (QComboBox* combo : choices)
        options.fields.push_back(combo->currentData().toInt());
    options.decimalMark = DecimalMark(decimal->currentData().toInt());
    // Rests on the order of the two entries added above: index 0 is month first, index 1 is day
    // first.
    options.dayFirst = dates->currentIndex() == 1;
    return options;
}

void importSpreadsheet(const FieldNames& names, const QString& fileInUse) {
    const std::optional<QString> source =
        chooseSource(QStringLiteral("Select Spreadsheet to Import"),
                     QStringLiteral("Spreadsheet Table|*.csv;*.txt;*.tsv|ALL|*.*"));
    if (!source)
        return;
    SheetStart start;
    if (!readSheetStart(*source, previewRows, start))
        return;
    std::optional<SheetImportOptions> options = chooseSheetColumns(*source, start, names);
    if (!options)
        return;
    options->fileInUse = fileInUse;
    SheetOutcome outcome;
    // A cancelled import returns a good Result without setting written, so both are tested before
    // success is reported.
    if (!importSheet(*options, names, outcome) || !outcome.written)
        return;
    Modal::message(QStringLiteral("%1 items of %2 are in the new item file %3. Open it with "
                                  "File > Open Trovella Manager File.")
                       .arg(outcome.items)
                       .arg(options->source, options->target),
                   QStringLiteral("Import Spreadsheet"), Modal::Icon::None);
}
