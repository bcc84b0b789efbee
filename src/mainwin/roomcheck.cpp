/*
 * Asks for a room, then steps through its items in a modal window, counting those marked seen and
 * collecting the titles of the others. One window serves both stages: while items remain it shows
 * the current one, and after the last it shows the list of missing titles in the same place. The
 * button handlers share the position, the count and the list, and change them before the window is
 * drawn again. Saving and printing are left to the functions passed in.
 */
#include "roomcheck.h"

#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

std::optional<QString> chooseRoomToCheck(const QStringList& rooms) {
    using namespace RoomCheckFeq;
    QDialog window;
    WindowBuilder build(window, QStringLiteral("Check a Room"), 200, 60);
    QLabel* prompt = build.text({}, QStringLiteral("&Room to check:"), 8, 12);
    auto* room = build.place(new QComboBox(&window), QString::fromLatin1(ROOM), 70, 10, 122, 14);
    room->addItems(rooms);
    prompt->setBuddy(room);
    QPushButton* start =
        build.button(QString::fromLatin1(START), QStringLiteral("Start"), 92, 38, 45, 15, false);
    start->setDefault(true);
    // With no rooms there is nothing to start. The box is not editable, so after an accept its
    // text is one of the rooms given.
    start->setEnabled(!rooms.isEmpty());
    QPushButton* cancel =
        build.button(QString::fromLatin1(CLOSE), QStringLiteral("Cancel"), 147, 38, 45, 15, false);
    QObject::connect(start, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    if (Modal::run(&window) != QDialog::Accepted)
        return std::nullopt;
    return room->currentText();
}

// Closing early keeps what was marked so far: items not reached are neither counted nor listed.
// Without items the window opens at its end stage and 0 is returned.
int runRoomCheck(const QString& room, const std::vector<CheckedItem>& items,
                 const std::function<bool(ItemIdentity)>& markSeen,
                 const std::function<void()>& print) {
    using namespace RoomCheckFeq;
    QDialog window;
    WindowBuilder build(window, QStringLiteral("Checking %1").arg(room), 240, 130);
    QLabel* place = build.textBox({}, QString(), 8, 6, 224, 10);
    QLabel* item =
        build.textBox(QString::fromLatin1(ITEM), QString(), 8, 20, 224, 12, {build.boldFont(), {}});
    QLabel* details = build.textBox({}, QString(), 8, 36, 224, 40);
    details->setWordWrap(true);
    // Lies over the title and the details, so show() has to hide the one when it shows the others.
    auto* notSeen =
        build.place(new QListWidget(&window), QString::fromLatin1(NOTSEEN), 8, 20, 224, 80);
    QPushButton* seen =
        build.button(QString::fromLatin1(SEEN), QStringLiteral("Seen (S)"), 8, 108, 60, 15, false);
    seen->setShortcut(QKeySequence(QStringLiteral("S")));
    seen->setDefault(true);
    QPushButton* skip =
        build.button(QString::fromLatin1(SKIP), QStringLiteral("Skip (K)"), 74, 108, 60, 15, false);
    skip->setShortcut(QKeySequence(QStringLiteral("K")));
    // Overlaps Skip, which reaches from 74 to 134, while this begins at 122. show() never has both
    // visible.
    QPushButton* printButton =
        build.button(QString::fromLatin1(PRINT), QStringLiteral("&Print"), 122, 108, 50, 15, false);
    QPushButton* close =
        build.button(QString::fromLatin1(CLOSE), QStringLiteral("Close"), 182, 108, 50, 15, false);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::reject);
    QObject::connect(printButton, &QPushButton::clicked, &window, [&] { print(); });

    // The handlers below hold references to these locals. That works because the modal run ends
    // before the function returns.
    std::size_t at = 0;
    int marked = 0;
    QStringList missing;
    // Draws the window from at and missing alone, so a handler only has to change those and call
    // it. With 3 items, an at of 0 gives "Item 1 of 3", and an at of 3 gives the end stage.
    const auto show = [&] {
        const bool stepping = at < items.size();
        for (QWidget* w : {static_cast<QWidget*>(item), static_cast<QWidget*>(details),
                           static_cast<QWidget*>(seen), static_cast<QWidget*>(skip)})
            w->setVisible(stepping);
        notSeen->setVisible(!stepping);
        // An empty list offers nothing to print.
        printButton->setVisible(!stepping && !missing.isEmpty());
        if (stepping) {
            place->setText(QStringLiteral("Item %1 of %2").arg(at + 1).arg(items.size()));
            item->setText(items[at].title);
            details->setText(items[at].details);
            seen->setFocus();
            return;
        }
        place->setText(missing.isEmpty() ? QStringLiteral("Every item of %1 was seen.").arg(room)
                                         : QStringLiteral("%1 of %2 items were not seen:")
                                               .arg(missing.size())
                                               .arg(items.size()));
        notSeen->clear();
        notSeen->addItems(missing);
        // Seen was the default button until now and is hidden at this stage, so Enter is handed to
        // Close.
        close->setDefault(true);
        close->setFocus();
    };
    QObject::connect(seen, &QPushButton::clicked, &window, [&] {
        // Keeps the index below in range once the last item is done.
        if (at >= items.size())
            return;
        // One that could not be saved was told, and counts as not seen.
        if (markSeen(items[at].item))
            ++marked;
        else
            missing << items[at].title;
        ++at;
        show();
    });
    QObject::connect(skip, &QPushButton::clicked, &window, [&] {
        if (at >= items.size())
            return;
        // A skipped item counts as not seen, just like one whose save failed.
        missing << items[at].title;
        ++at;
        show();
    });
    show();
    // How the window was closed makes no difference: the marks were passed to markSeen one by one
    // as they were made.
    Modal::run(&window);
    return marked;
}
