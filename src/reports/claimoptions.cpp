/*
 * Runs the modal window that picks what a loss claim lists: either the chosen items or one room,
 * never both. Which radio button starts checked and whether Print can be pressed follow from the
 * candidates alone, while the earlier choices fill in the room, the photos and the spreadsheet
 * box. The caller's variables are written only in the handler of Print, so Cancel leaves them as
 * they were.
 */
#include "claimoptions.h"

#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

bool chooseClaim(ClaimChoices& choices, const ClaimCandidates& candidates, bool& spreadsheet) {
    using namespace ClaimFeq;
    QDialog window;
    WindowBuilder build(window, QStringLiteral("Loss Claim"), 240, 120);
    build.text({}, QStringLiteral("List on the claim:"), 8, 8);
    auto* shown =
        build.place(new QRadioButton(candidates.numbers.empty()
                                         ? QStringLiteral("The chosen item (none is saved)")
                                         : QStringLiteral("&The chosen: %1").arg(candidates.titles),
                                     &window),
                    QString::fromLatin1(SHOWNITEM), 16, 20, 216, 12);
    auto* room = build.place(new QRadioButton(QStringLiteral("Every item of the &room:"), &window),
                             QString::fromLatin1(ROOM), 16, 36, 100, 12);
    auto* rooms = build.place(new QComboBox(&window), QString::fromLatin1(ROOMS), 118, 35, 114, 14);
    rooms->addItems(candidates.rooms);
    // Chosen items win over rooms as the starting choice. With none chosen but rooms at hand the
    // room button is checked; with neither, the first button is checked but disabled, and Print is
    // disabled too.
    const bool itemChosen = !candidates.numbers.empty();
    shown->setEnabled(itemChosen);
    room->setEnabled(!candidates.rooms.isEmpty());
    (itemChosen || candidates.rooms.isEmpty() ? shown : room)->setChecked(true);
    // The first room of the earlier choice is offered again if it is still among the candidates;
    // it does not take the check mark from chosen items.
    if (!choices.rooms.isEmpty() && candidates.rooms.contains(choices.rooms.front())) {
        rooms->setCurrentText(choices.rooms.front());
        room->setChecked(!candidates.rooms.isEmpty() && !itemChosen);
    }
    auto* photos = build.place(new QCheckBox(QStringLiteral("With &photos"), &window),
                               QString::fromLatin1(PHOTOS), 16, 56, 150, 12);
    photos->setChecked(choices.photos);
    auto* sheet =
        build.place(new QCheckBox(QStringLiteral("Also save it as a &spreadsheet"), &window),
                    QString::fromLatin1(SPREADSHEET), 16, 72, 180, 12);
    sheet->setChecked(spreadsheet);
    QPushButton* ok =
        build.button(QString::fromLatin1(OK), QStringLiteral("Print"), 130, 98, 45, 15, false);
    ok->setDefault(true);
    ok->setEnabled(itemChosen || !candidates.rooms.isEmpty());
    QPushButton* cancel =
        build.button(QString::fromLatin1(CANCEL), QStringLiteral("Cancel"), 185, 98, 45, 15, false);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        // Both lists are emptied first, so that after Print exactly one of them is filled and
        // nothing is left from an earlier claim.
        choices.items.clear();
        choices.rooms.clear();
        if (shown->isChecked())
            choices.items = candidates.numbers;
        else
            choices.rooms = QStringList{rooms->currentText()};
        choices.photos = photos->isChecked();
        spreadsheet = sheet->isChecked();
        window.accept();
    });
    return Modal::run(&window) == QDialog::Accepted;
}
