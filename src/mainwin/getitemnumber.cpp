/*
 * Asks for an item number in a modal window and hands back the raw text, leaving trimming and
 * parsing to the caller. The field starts empty at each call, since nothing is kept between them.
 * An empty optional means the window was left without OK, while OK on an empty field gives an
 * empty string.
 */
#include "getitemnumber.h"

#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

std::optional<QString> getItemNumber() {
    QDialog window;
    window.setObjectName(QStringLiteral("GETITEMNUMBER"));
    WindowBuilder build(window, QStringLiteral("Go to Item Number"), 190, 72);
    auto* prompt = build.place(new QLabel(QStringLiteral("&Item number:")), {}, 6, 14, 48, 10);
    auto* entry = build.place(new QLineEdit, QStringLiteral("NUMBER"), 56, 12, 120, 12);
    prompt->setBuddy(entry);
    build
        .textBox(QStringLiteral("note"),
                 QStringLiteral("As TRV-123 on its label, or scan the label's code."), 56, 30, 120,
                 16)
        ->setWordWrap(true);
    auto* ok =
        build.place(new QPushButton(QStringLiteral("&OK")), QStringLiteral("OK"), 56, 51, 40, 14);
    // The scanner's Enter presses it.
    ok->setDefault(true);
    auto* cancel = build.place(new QPushButton(QStringLiteral("&Cancel")), QStringLiteral("CANCEL"),
                               136, 51, 40, 14);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    entry->setFocus();
    // Escape rejects a dialog just as the Cancel button does, so both end here.
    if (Modal::run(&window) != QDialog::Accepted)
        return std::nullopt;
    return entry->text();
}
