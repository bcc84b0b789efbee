/*
 * Asks in a modal window for the label stock, the first label to use and the items of the box. The
 * controls start from the choices passed in, and these are written back only when Print is
 * pressed, so any other way of closing leaves them as they were. The list of sheets and the rows
 * of the stock box are filled in the same order, and a row's index is used to find its sheet. The
 * handlers refer to local variables, so they are good only during this call.
 */
#include "boxlabelwindow.h"

#include "printedoutputs.h"
#include "reportdeclarations.h"

#include "platform/modal.h"
#include "platform/textorder.h"
#include "platform/ui/windowbuilder.h"
#include "storage/fieldnames.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

// At least one printed output must have a stock, as setRange looks up the current row's sheet at
// once.
bool chooseBoxLabel(BoxLabelChoices& choices, const QStringList& rooms, int chosen) {
    std::vector<const PrintedOutput*> sheets;
    for (const PrintedOutput& output : printedOutputs())
        if (output.stock)
            sheets.push_back(&output);
    QDialog window(QApplication::activeWindow());
    WindowBuilder build(window, QStringLiteral("Print Box Label"), 230, 124);
    QLabel* stockPrompt =
        build.text(QStringLiteral("stockPrompt"), QStringLiteral("Label &stock:"), 10, 12);
    auto* stock = build.place(new QComboBox, QStringLiteral("STOCK"), 70, 10, 150, 14);
    stockPrompt->setBuddy(stock);
    for (const PrintedOutput* sheet : sheets) {
        // Cuts six characters by count, whatever they are, so the beginning of the menu text
        // matters here.
        stock->addItem(menuText(*sheet, FieldNames{}).mid(6));
        // The row just added is the last one. If no stock matches, the first row stays current.
        if (*sheet->stock == choices.stock)
            stock->setCurrentIndex(stock->count() - 1);
    }
    QLabel* startPrompt =
        build.text(QStringLiteral("startPrompt"), QStringLiteral("Start &at label:"), 10, 30);
    auto* start = build.place(new QSpinBox, QStringLiteral("START"), 70, 28, 36, 12);
    startPrompt->setBuddy(start);
    // Narrowing the range also pulls the value in: a start of 25 becomes 10 when the new stock has
    // 10 labels to a sheet. With one label to a sheet there is nothing to choose.
    const auto setRange = [&] {
        const int perSheet = labelsPerSheet(*sheets[std::size_t(stock->currentIndex())]->stock);
        start->setRange(1, perSheet);
        start->setEnabled(perSheet > 1);
    };
    // Before setValue, because a spin box starts with a range of 0 to 99 and would cut the value
    // to that.
    setRange();
    start->setValue(choices.start);
    QObject::connect(stock, &QComboBox::currentIndexChanged, &window, setRange);

    build.text(QStringLiteral("for"), QStringLiteral("The box holds"), 10, 48);
    auto* inRoom = build.place(new QRadioButton(QStringLiteral("The items in the &room")),
                               QStringLiteral("ROOMITEMS"), 20, 60, 92, 10);
    auto* room = build.place(new QComboBox, QStringLiteral("ROOM"), 114, 58, 106, 14);
    room->addItems(rooms);
    // A room that is not in the list leaves the first one current.
    for (qsizetype n = 0; n < rooms.size(); ++n)
        if (compareNoCase(rooms[n], choices.items.room.trimmed()) == 0)
            room->setCurrentIndex(int(n));
    auto* chosenItems =
        build.place(new QRadioButton(QStringLiteral("The &chosen items (%1)").arg(chosen)),
                    QStringLiteral("CHOSENITEMS"), 20, 74, 180, 10);
    auto* all = build.place(new QRadioButton(QStringLiteral("A&ll items")),
                            QStringLiteral("ALLITEMS"), 20, 88, 180, 10);
    inRoom->setEnabled(!rooms.isEmpty());
    chosenItems->setEnabled(chosen > 0);
    // The earlier choice is kept only if it can still be met: Chosen with nothing chosen falls
    // back to the room, or to all items when there are no rooms.
    const bool chosenOffered = choices.items.items == LabelChoices::Items::Chosen && chosen > 0;
    const bool allOffered = choices.items.items == LabelChoices::Items::All;
    (chosenOffered ? chosenItems : allOffered || rooms.isEmpty() ? all : inRoom)->setChecked(true);
    // Set by hand once, since toggled is connected only after the first button has been checked.
    room->setEnabled(inRoom->isChecked());
    QObject::connect(inRoom, &QRadioButton::toggled, room, &QComboBox::setEnabled);

    // Neither button closes the window by itself: Print must store the choices before it accepts,
    // and Cancel must reject.
    QPushButton* ok =
        build.button(QStringLiteral("OK"), QStringLiteral("Print"), 77, 104, 36, 14, false);
    ok->setDefault(true);
    QPushButton* cancel =
        build.button(QStringLiteral("CANCEL"), QStringLiteral("Cancel"), 117, 104, 36, 14, false);
    bool accepted = false;
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        // Takes in a number still being typed, so that value() agrees with what the box shows.
        start->interpretText();
        choices.stock = *sheets[std::size_t(stock->currentIndex())]->stock;
        choices.start = start->value();
        choices.items.items = inRoom->isChecked()        ? LabelChoices::Items::Room
                              : chosenItems->isChecked() ? LabelChoices::Items::Chosen
                                                         : LabelChoices::Items::All;
        choices.items.room = room->currentText();
        accepted = true;
        window.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    stock->setFocus();
    Modal::run(&window);
    return accepted;
}
