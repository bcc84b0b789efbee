/*
 * Builds and runs a modal dialog that pairs the default name of each field with an entry for a
 * custom one. The names object changes while the dialog is open: leaving an entry sets its name,
 * Reset sets all of them back, and OK sets all once more and then calls save(). Cancel closes the
 * dialog without calling save().
 */
#include "customnames.h"

#include "platform/fixedtext.h"
#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"
#include "storage/fieldnames.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void editFieldNames(FieldNames& names) {
    QDialog window;
    window.setObjectName(QStringLiteral("CUSTOMNAMES"));
    WindowBuilder build(window, QStringLiteral("Set Field Names"), 350, 224, WindowIcon::None);

    build.textBox({}, QStringLiteral("Set Field Names"), 10, 6, 330, 14, {build.boldFont(12), {}})
        ->setAlignment(Qt::AlignHCenter);

    // Fields are numbered from 1, so entries[0] stays null and the loops below start at 1. They
    // use the entries up to FIELDCOUNT without a null check, so the 18 places of the grid must
    // cover every field.
    QLineEdit* entries[FIELDCOUNT + 1] = {};
    for (int column = 0; column < 2; ++column) {
        const int x = 20 + column * 165;
        build.textBox({}, QStringLiteral("Default Name"), x, 26, 60, 10);
        build.textBox({}, QStringLiteral("Custom Name"), x + 70, 26, 60, 10);
        for (int row = 0; row < 9; ++row) {
            // Numbers run down the first column, then down the second. Column 1, row 0 gives n = 1
            // * 9 + 0 + 1 = 10, placed at x = 185, y = 40.
            const int n = column * 9 + row + 1;
            const int y = 40 + row * 16;
            build.textBox(QStringLiteral("DEF%1").arg(n),
                          withoutTrailingBlanks(names.defaultName(n)), x, y, 60, 10);
            auto* entry = build.place(new QLineEdit(names.shown(n)),
                                      QStringLiteral("FIELD%1").arg(n), x + 70, y, 60, 10);
            entry->setAccessibleName(withoutTrailingBlanks(names.defaultName(n)));
            entry->setMaxLength(fieldNameWidth(n));
            // The entries edit the live names as soon as they are left.
            QObject::connect(entry, &QLineEdit::editingFinished, entry,
                             [&names, entry, n] { names.setName(n, entry->text()); });
            entries[n] = entry;
        }
    }

    auto* cancel = build.place(new QPushButton(QStringLiteral("Cancel")),
                               QStringLiteral("CANCELBUTTON"), 60, 200, 60, 14);
    auto* reset = build.place(new QPushButton(QStringLiteral("Reset to Defaults")),
                              QStringLiteral("BUTTON3"), 145, 200, 60, 14);
    auto* ok = build.place(new QPushButton(QStringLiteral("OK")), QStringLiteral("OKBUTTON"), 230,
                           200, 60, 14);
    ok->setDefault(true);

    // Reads every entry again, so that save() gets the texts as they stand, whether or not
    // editingFinished has come for the last one.
    const auto takeTyped = [&names, &entries] {
        for (int n = 1; n <= FIELDCOUNT; ++n)
            names.setName(n, entries[n]->text());
    };
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    QObject::connect(reset, &QPushButton::clicked, &window, [&names, &entries] {
        for (int n = 1; n <= FIELDCOUNT; ++n) {
            // Setting an entry's text from code does not emit editingFinished, so the name has to
            // be set here as well.
            names.setName(n, names.defaultName(n));
            entries[n]->setText(withoutTrailingBlanks(names.defaultName(n)));
        }
    });
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        takeTyped();
        if (!names.save())
            Modal::message(QStringLiteral("The field names could not be written to the settings "
                                          "file; they apply until the program ends."),
                           QStringLiteral("Set Field Names"), Modal::Icon::Exclamation);
        window.accept();
    });
    entries[1]->setFocus();
    Modal::run(&window);
}
