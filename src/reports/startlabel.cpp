/*
 * Asks in a modal window where on a partly used sheet printing starts and which items get a label.
 * The question limits what can be picked, while start and choices set the controls' first state
 * and are written back by the OK handler alone, so cancelling leaves both as they were. The
 * controls are filled and connected before Modal::run, because the answer is gathered while it
 * runs.
 */
#include "startlabel.h"

#include "platform/modal.h"
#include "platform/textorder.h"
#include "platform/ui/namedcombobox.h"
#include "platform/ui/windowbuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

namespace {
// The room's place in the list, ignoring case; the first when it is none of them.
int roomIndex(const QStringList& rooms, const QString& room) {
    // Blanks around room are dropped but not those of the list's entries, so " kitchen " finds
    // "Kitchen". The first match wins.
    for (qsizetype n = 0; n < rooms.size(); ++n)
        if (compareNoCase(rooms[n], room.trimmed()) == 0)
            return int(n);
    // An empty list ends here too; askStartLabel then disables the room choice.
    return 0;
}
} // namespace

bool askStartLabel(const StartLabelQuestion& question, int& start, LabelChoices& choices) {
    const int perSheet = question.perSheet;
    QDialog window(QApplication::activeWindow());
    WindowBuilder build(window, QStringLiteral("Start at Label"), 220, 150);
    QLabel* prompt =
        build.text(QStringLiteral("prompt"), QStringLiteral("&Start at label"), 10, 12);
    auto* label = build.place(new QSpinBox, QStringLiteral("START"), 72, 10, 36, 12);
    label->setRange(1, perSheet);
    // std::clamp needs perSheet to be at least 1. A start beyond the sheet is pulled in: 40 on a
    // sheet of 30 shows 30.
    label->setValue(std::clamp(start, 1, perSheet));
    prompt->setBuddy(label);
    // With one label a page the range is 1 to 1, so the box is disabled and OK gives back 1.
    const bool roll = perSheet == 1;
    label->setEnabled(!roll);
    build.text(QStringLiteral("count"),
               roll ? QStringLiteral("(a roll: one label a page)")
                    : QStringLiteral("of %1 on the first sheet").arg(perSheet),
               112, 12);
    QLabel* note = build.textBox(
        QStringLiteral("note"),
        roll ? QStringLiteral("Each label of the roll is a page of its own: choose the label "
                              "printer and this label size in the print dialog.")
             : QStringLiteral("The labels before it on the first sheet are left blank, for a "
                              "sheet that is partly used; the sheets after it are filled from "
                              "the first label."),
        10, 28, 200, 26);
    note->setWordWrap(true);

    build.text(QStringLiteral("for"), QStringLiteral("Print labels for"), 10, 58);
    auto* all = build.place(new QRadioButton(QStringLiteral("&All items")),
                            QStringLiteral("ALLITEMS"), 20, 70, 180, 10);
    auto* inRoom = build.place(new QRadioButton(QStringLiteral("The items in the &room")),
                               QStringLiteral("ROOMITEMS"), 20, 84, 92, 10);
    auto* room = build.place(new NamedComboBox, QStringLiteral("ROOM"), 114, 82, 96, 14);
    room->setAccessibleName(QStringLiteral("Room"));
    room->addItems(question.rooms);
    room->setCurrentIndex(roomIndex(question.rooms, choices.room));
    auto* chosen =
        build.place(new QRadioButton(QStringLiteral("The &chosen items (%1)").arg(question.chosen)),
                    QStringLiteral("CHOSENITEMS"), 20, 98, 180, 10);
    inRoom->setEnabled(!question.rooms.isEmpty());
    chosen->setEnabled(question.chosen > 0);
    // An earlier choice counts only while its button is enabled. Chosen with no items chosen now
    // falls back to all, so the window never opens with a disabled button checked.
    const bool roomOffered = choices.items == LabelChoices::Items::Room && inRoom->isEnabled();
    const bool chosenOffered = choices.items == LabelChoices::Items::Chosen && chosen->isEnabled();
    (roomOffered ? inRoom : chosenOffered ? chosen : all)->setChecked(true);
    // The connection below comes after the button was checked and reports later changes only, so
    // the first state is set by hand.
    room->setEnabled(inRoom->isChecked());
    QObject::connect(inRoom, &QRadioButton::toggled, room, &QComboBox::setEnabled);

    auto* codes = build.place(
        new QCheckBox(question.codes ? QStringLiteral("A &QR code of the item number on each label")
                                     : QStringLiteral("&QR codes: these labels are too small")),
        QStringLiteral("CODES"), 10, 114, 200, 10);
    codes->setEnabled(question.codes);
    // Where the labels are too small the box shows unchecked, and OK then stores false in
    // choices.codes, whatever it held before.
    codes->setChecked(question.codes && choices.codes);

    QPushButton* ok =
        build.button(QStringLiteral("OK"), QStringLiteral("OK"), 72, 130, 36, 14, false);
    ok->setDefault(true);
    QPushButton* cancel =
        build.button(QStringLiteral("CANCEL"), QStringLiteral("Cancel"), 112, 130, 36, 14, false);
    bool accepted = false;
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        // Typed text may not be the box's value yet; this commits it before value() is read.
        label->interpretText();
        start = label->value();
        choices.items = inRoom->isChecked()   ? LabelChoices::Items::Room
                        : chosen->isChecked() ? LabelChoices::Items::Chosen
                                              : LabelChoices::Items::All;
        // Stored whichever button is checked, so the room is remembered even when all items are
        // printed.
        choices.room = room->currentText();
        choices.codes = codes->isChecked();
        accepted = true;
        window.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    label->setFocus();
    label->selectAll();
    Modal::run(&window);
    return accepted;
}
