/*
 * Builds a small modal window around a spin box and writes the number to the caller's start only
 * when OK is clicked, so a cancelled or closed window leaves start as it was.
 */
#include "startlabel.h"

#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

bool askStartLabel(int perSheet, int& start) {
    QDialog window(QApplication::activeWindow());
    WindowBuilder build(window, QStringLiteral("Start at Label"), 200, 78);
    QLabel* prompt =
        build.text(QStringLiteral("prompt"), QStringLiteral("&Start at label"), 10, 12);
    auto* label = build.place(new QSpinBox, QStringLiteral("START"), 72, 10, 36, 12);
    label->setRange(1, perSheet);
    // A start from a sheet with more labels is brought into range: with perSheet 30, 45 shows as
    // 30 and 0 as 1. perSheet must be at least 1, since std::clamp needs its lower bound no higher
    // than its upper.
    label->setValue(std::clamp(start, 1, perSheet));
    prompt->setBuddy(label);
    build.text(QStringLiteral("count"), QStringLiteral("of %1 on the first sheet").arg(perSheet),
               112, 12);
    QLabel* note = build.textBox(QStringLiteral("note"),
                                 QStringLiteral("The labels before it on the first sheet are left "
                                                "blank, for a sheet that is partly used; the "
                                                "sheets after it are filled from the first label."),
                                 10, 28, 180, 26);
    note->setWordWrap(true);
    QPushButton* ok =
        build.button(QStringLiteral("OK"), QStringLiteral("OK"), 62, 58, 36, 14, false);
    ok->setDefault(true);
    QPushButton* cancel =
        build.button(QStringLiteral("CANCEL"), QStringLiteral("Cancel"), 102, 58, 36, 14, false);
    bool chosen = false;
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        // Takes in text still being edited in the box, so that value() is what the user sees when
        // OK is pressed.
        label->interpretText();
        start = label->value();
        chosen = true;
        window.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    label->setFocus();
    label->selectAll();
    Modal::run(&window);
    return chosen;
}
