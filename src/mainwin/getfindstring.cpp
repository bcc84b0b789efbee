/*
 * Shows a modal window filled from the caller's choices and writes the answer back into the same
 * object, so the next call starts from it. Cancel shows in the result just as a blank text, which
 * the caller cannot tell from OK on an empty field. The letters are stored as typed, whatever the
 * case box says.
 */
#include "getfindstring.h"

#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void getFindString(FindChoices& choices) {
    QDialog window;
    window.setObjectName(QStringLiteral("GETFINDSTRING"));
    WindowBuilder build(window, QStringLiteral("Find Matching Entries"), 190, 72);
    auto* prompt = build.place(new QLabel(QStringLiteral("&Find what:")), {}, 6, 14, 40, 10);
    auto* entry = build.place(new QLineEdit(choices.text.trimmed()), QStringLiteral("FINDSTRING"),
                              47, 12, 129, 12);
    // The limit also applies to text already in the field, so a kept text longer than 20
    // characters is cut here.
    entry->setMaxLength(20);
    prompt->setBuddy(entry);
    auto* ignoreCase = build.place(new QCheckBox(QStringLiteral("&Ignore Upper/Lower Case")),
                                   QStringLiteral("IGNORECASE"), 47, 33, 129, 10);
    ignoreCase->setChecked(choices.ignoreCase);
    auto* ok =
        build.place(new QPushButton(QStringLiteral("&OK")), QStringLiteral("OK"), 47, 51, 40, 14);
    ok->setDefault(true);
    auto* cancel = build.place(new QPushButton(QStringLiteral("&Cancel")), QStringLiteral("CANCEL"),
                               119, 51, 40, 14);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    entry->setFocus();
    entry->selectAll();
    if (Modal::run(&window) == QDialog::Accepted) {
        choices.text = entry->text();
        choices.ignoreCase = ignoreCase->isChecked();
    } else {
        // The case choice keeps its earlier value: a tick changed before Cancel is dropped.
        choices.text = QString();
    }
}
