/*
 * Runs the modal window that gathers the choices for the insurance inventory, and supplies the
 * room names it lists. The controls start from the choices passed in, and those choices are
 * replaced in one assignment once Print has passed its checks, so Cancel or a refused entry leaves
 * them as they were. The window grows by one line when several items were chosen beforehand. The
 * rooms are read from the item file on each call, so the list follows the items as they stand.
 */
#include "insurance.h"
#include "reportparts.h"

#include "platform/modal.h"
#include "platform/textorder.h"
#include "platform/ui/windowbuilder.h"
#include "storage/fieldnames.h"
#include "storage/inventory.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// Each room is compared only with the last one kept, which relies on the key bringing equal rooms
// one after another; a walk by another key could list a room twice. Rooms that differ in case
// alone count as one, in the spelling met first.
QStringList roomsOfItems(Inventory& inventory) {
    QStringList rooms;
    if (!inventory.items.isOpen())
        return rooms;
    KeyView view(inventory.items.file(), QStringLiteral("artistkeykey"), [](const Row& row) {
        return std::get<std::int64_t>(row[ItemField::Deleted]) == 0;
    });
    Row row;
    Result read = view.open();
    // A failed open or read ends the walk just as the end of the file does, and the rooms gathered
    // so far are returned.
    while (read && (read = view.next(row))) {
        // Cut before the comparison, so that "Attic" and "Attic  " are one room and a name of
        // blanks becomes empty and is left out.
        const QString room = withoutTrailingBlanks(std::get<QString>(row[ItemField::Room]));
        if (!room.isEmpty() && (rooms.isEmpty() || compareNoCase(rooms.back(), room) != 0))
            rooms << room;
    }
    return rooms;
}

bool chooseInsuranceOptions(InsuranceChoices& choices, const FieldNames& names,
                            Inventory& inventory, const std::vector<ItemIdentity>& chosen,
                            const AmountsAndDates& written) {
    using namespace InsuranceFeq;
    QDialog window(QApplication::activeWindow());
    window.setObjectName(QStringLiteral("INSURANCEOPTIONS"));
    // A line more for the choice of the chosen items.
    const int chosenRoom = chosen.size() > 1 ? 14 : 0;
    // With two or more items chosen the height is 212 + 14 = 226 and the buttons move from 188 to
    // 202, which frees the line at 178 for the extra check box.
    WindowBuilder build(window, QStringLiteral("Insurance Inventory Options"), 230,
                        212 + chosenRoom);

    auto* photos = build.place(new QCheckBox(QStringLiteral("Print &photos"), &window), PHOTOS, 10,
                               8, 100, 10);
    photos->setChecked(choices.photos);
    auto* thumbnails =
        build.place(new QCheckBox(QStringLiteral("Other photos as &thumbnails"), &window),
                    THUMBNAILS, 110, 8, 115, 10);
    thumbnails->setChecked(choices.thumbnails);
    auto* photosOnly = build.place(
        new QCheckBox(QStringLiteral("Photos only, without &receipts and other papers"), &window),
        PHOTOSONLY, 10, 20, 210, 10);
    photosOnly->setChecked(choices.photosOnly);

    build.text({}, QStringLiteral("Items:"), 10, 36, {build.boldFont(), {}});
    auto* onePerPage = build.place(new QRadioButton(QStringLiteral("&One item per page"), &window),
                                   ONEPERPAGE, 10, 47, 100, 10);
    auto* asManyAsFit =
        build.place(new QRadioButton(QStringLiteral("As &many as fit on a page"), &window),
                    ASMANYASFIT, 10, 58, 110, 10);
    (choices.onePerPage ? onePerPage : asManyAsFit)->setChecked(true);
    // Each pair of choices apart from the other.
    auto* layout = new QButtonGroup(&window);
    // Radio buttons of one parent exclude each other unless they are in groups. This group must
    // exist before a grouping button is checked below, or that check would clear the page choice
    // just made.
    layout->addButton(onePerPage);
    layout->addButton(asManyAsFit);

    build.text({}, QStringLiteral("Grouped by:"), 125, 36, {build.boldFont(), {}});
    // The captions come from the field names by number. Number 3 also names the room list and its
    // message, so the window uses one word for rooms throughout.
    auto* byRoom = build.place(new QRadioButton(names.shown(3), &window), BYROOM, 125, 47, 95, 10);
    auto* byHeir = build.place(new QRadioButton(names.shown(11), &window), BYHEIR, 125, 58, 95, 10);
    (choices.byHeir ? byHeir : byRoom)->setChecked(true);
    auto* grouping = new QButtonGroup(&window);
    grouping->addButton(byRoom);
    grouping->addButton(byHeir);

    auto* allRooms =
        build.place(new QCheckBox(QStringLiteral("Every %1").arg(names.shown(3)), &window),
                    ALLROOMS, 10, 74, 150, 10);
    auto* rooms = build.place(new QListWidget(&window), ROOMS, 10, 86, 210, 70);
    rooms->setAccessibleName(names.shown(3));
    for (const QString& room : roomsOfItems(inventory)) {
        auto* entry = new QListWidgetItem(room, rooms);
        // A remembered room that no item has any more gets no entry here, so it drops out of the
        // choices at the next Print.
        const bool wanted =
            std::any_of(choices.rooms.begin(), choices.rooms.end(),
                        [&](const QString& r) { return compareNoCase(r, room) == 0; });
        // An entry shows a check box only once a check state is set, so the unchecked ones are set
        // too.
        entry->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
    }
    // No rooms in the choices means every room. The signal is connected further down, so the
    // list's enabled state has to be set once by hand.
    allRooms->setChecked(choices.rooms.isEmpty());
    rooms->setEnabled(!allRooms->isChecked());
    QObject::connect(allRooms, &QCheckBox::toggled, rooms,
                     [rooms](bool all) { rooms->setEnabled(!all); });

    QLabel* limitPrompt = build.text({}, QStringLiteral("List the items valued above:"), 10, 164);
    auto* limit = build.place(new QLineEdit(written.plainText(choices.limit), &window), LIMIT, 125,
                              162, 60, 12);
    limitPrompt->setBuddy(limit);

    // Stays null when the window has no such box; the Print handler tests for that before it reads
    // it.
    QCheckBox* chosenOnly = nullptr;
    if (chosenRoom > 0)
        chosenOnly = build.place(
            new QCheckBox(
                QStringLiteral("Only the %1 items &chosen in the list").arg(chosen.size()),
                &window),
            CHOSENONLY, 10, 178, 210, 10);

    QPushButton* ok =
        build.button(OK, QStringLiteral("Print"), 120, 188 + chosenRoom, 45, 15, false);
    ok->setDefault(true);
    QPushButton* cancel =
        build.button(CANCEL, QStringLiteral("Cancel"), 175, 188 + chosenRoom, 45, 15, false);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    // Capturing by reference works because the handler runs only while Modal::run below holds this
    // function open. Each failed check returns with the window still open and the choices
    // untouched.
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        const std::optional<Amount> typed = written.readAmount(limit->text());
        // Zero is accepted; text that gives no amount and amounts below zero are refused.
        if (!typed || *typed < Amount()) {
            Modal::message(
                QStringLiteral("The value limit \"%1\" is not an amount; type one such "
                               "as %2.")
                    .arg(limit->text(), written.plainText(Amount::fromHundredths(250000))),
                QStringLiteral("Insurance Inventory Options"), Modal::Icon::Exclamation);
            return;
        }
        QStringList chosenRooms;
        // With every room ticked the loop ends at once and the list stays empty, whatever is
        // checked in the disabled list.
        for (int i = 0; !allRooms->isChecked() && i < rooms->count(); ++i)
            if (rooms->item(i)->checkState() == Qt::Checked)
                chosenRooms << rooms->item(i)->text();
        // An empty list would print every room, so a choice of none has to be refused here.
        if (!allRooms->isChecked() && chosenRooms.isEmpty()) {
            Modal::message(
                QStringLiteral("Choose at least one %1, or every %1.").arg(names.shown(3)),
                QStringLiteral("Insurance Inventory Options"), Modal::Icon::Exclamation);
            return;
        }
        // The whole struct is replaced, so items chosen in an earlier run do not linger: without
        // the tick the list is empty, which prints every item.
        choices = {.photos = photos->isChecked(),
                   .thumbnails = thumbnails->isChecked(),
                   .photosOnly = photosOnly->isChecked(),
                   .onePerPage = onePerPage->isChecked(),
                   .byHeir = byHeir->isChecked(),
                   .rooms = chosenRooms,
                   .limit = *typed,
                   .items = chosenOnly && chosenOnly->isChecked() ? chosen
                                                                  : std::vector<ItemIdentity>()};
        window.accept();
    });
    return Modal::run(&window) == QDialog::Accepted;
}
