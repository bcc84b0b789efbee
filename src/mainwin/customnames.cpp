#include "customnames.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"
#include "storage/fieldnames.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void CUSTOMNAMES() {
    QDialog window;
    window.setObjectName(QStringLiteral("CUSTOMNAMES"));
    window.setWindowTitle(QStringLiteral("Set Field Names"));
    window.setFont(windowFont());
    const DialogUnits u(window.font());
    window.setFixedSize(u.x(350), u.y(224));

    auto* heading = new QLabel(QStringLiteral("Set Field Names"), &window);
    QFont headingFont = window.font();
    headingFont.setBold(true);
    headingFont.setPointSize(12);
    heading->setFont(headingFont);
    heading->setGeometry(u.rect(10, 6, 330, 14));
    heading->setAlignment(Qt::AlignHCenter);

    QLineEdit* entries[FIELDCOUNT + 1] = {};
    for (int column = 0; column < 2; ++column) {
        const int x = 20 + column * 165;
        auto* defaultHead = new QLabel(QStringLiteral("Default Name"), &window);
        defaultHead->setGeometry(u.rect(x, 26, 60, 10));
        auto* customHead = new QLabel(QStringLiteral("Custom Name"), &window);
        customHead->setGeometry(u.rect(x + 70, 26, 60, 10));
        for (int row = 0; row < 9; ++row) {
            const int n = column * 9 + row + 1;
            const int y = 40 + row * 16;
            auto* def = new QLabel(withoutTrailingBlanks(DEF[n]), &window);
            def->setObjectName(QStringLiteral("DEF%1").arg(n));
            def->setGeometry(u.rect(x, y, 60, 10));
            auto* entry = new QLineEdit(withoutTrailingBlanks(FIELD[n]), &window);
            entry->setObjectName(QStringLiteral("FIELD%1").arg(n));
            entry->setAccessibleName(withoutTrailingBlanks(DEF[n]));
            entry->setMaxLength(fieldNameWidth(n));
            entry->setGeometry(u.rect(x + 70, y, 60, 10));
            // The entries edit the live names as soon as they are left.
            QObject::connect(entry, &QLineEdit::editingFinished, entry,
                             [entry, n] { setFieldName(n, entry->text()); });
            entries[n] = entry;
        }
    }

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    cancel->setObjectName(QStringLiteral("CANCELBUTTON"));
    cancel->setGeometry(u.rect(60, 200, 60, 14));
    auto* reset = new QPushButton(QStringLiteral("Reset to Defaults"), &window);
    reset->setObjectName(QStringLiteral("BUTTON3"));
    reset->setGeometry(u.rect(145, 200, 60, 14));
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("OKBUTTON"));
    ok->setGeometry(u.rect(230, 200, 60, 14));
    ok->setDefault(true);

    const auto takeTyped = [&entries] {
        for (int n = 1; n <= FIELDCOUNT; ++n)
            setFieldName(n, entries[n]->text());
    };
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    QObject::connect(reset, &QPushButton::clicked, &window, [&entries] {
        for (int n = 1; n <= FIELDCOUNT; ++n) {
            FIELD[n] = DEF[n];
            entries[n]->setText(withoutTrailingBlanks(DEF[n]));
        }
    });
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        takeTyped();
        if (!saveFieldNames())
            Modal::message(QStringLiteral("The field names could not be written to the settings "
                                          "file; they apply until the program ends."),
                           QStringLiteral("Set Field Names"), Modal::Icon::Exclamation);
        window.accept();
    });
    entries[1]->setFocus();
    Modal::run(&window);
}
