#include "printpages.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

bool PRINTOK = false;
long PRINTPROPFROM = -1;
long PRINTPROPTO = -1;

void PRINTPAGES() {
    QDialog window(QApplication::activeWindow());
    window.setWindowTitle(QStringLiteral("Choose Pages to Print"));
    window.setWindowIcon(QApplication::windowIcon());
    window.setFont(windowFont());
    const DialogUnits du(window.font());
    window.setFixedSize(du.x(160), du.y(132));

    auto* heading = new QLabel(QStringLiteral("Choose Print Range"), &window);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setGeometry(du.rect(10, 6, 140, 10));
    auto* group = new QGroupBox(QStringLiteral("Print Range"), &window);
    group->setObjectName(QStringLiteral("printRange"));
    group->setGeometry(du.rect(10, 26, 140, 78));
    auto* allPages = new QRadioButton(QStringLiteral("All Pages"), &window);
    allPages->setObjectName(QStringLiteral("ALLPAGES"));
    allPages->setGeometry(du.rect(20, 42, 55, 10));
    auto* range = new QRadioButton(QStringLiteral("Range"), &window);
    range->setObjectName(QStringLiteral("RANGE"));
    range->setGeometry(du.rect(20, 66, 55, 10));
    auto* fromPage = new QLineEdit(&window);
    fromPage->setObjectName(QStringLiteral("FROMPAGE"));
    fromPage->setGeometry(du.rect(80, 66, 40, 12));
    auto* toPage = new QLineEdit(&window);
    toPage->setObjectName(QStringLiteral("TOPAGE"));
    toPage->setGeometry(du.rect(80, 84, 40, 12));
    for (QLineEdit* entry : {fromPage, toPage}) {
        entry->setValidator(new QIntValidator(0, 999999, entry));
        entry->setMaxLength(6);
        entry->setText(QStringLiteral("0"));
        entry->setEnabled(false);
    }
    auto* ok = new QPushButton(QStringLiteral("Print"), &window);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(du.rect(38, 110, 36, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    cancel->setObjectName(QStringLiteral("CANCEL"));
    cancel->setGeometry(du.rect(78, 110, 36, 14));

    bool chosenAll = true;
    allPages->setChecked(true);
    allPages->setFocus();
    QObject::connect(allPages, &QRadioButton::toggled, &window, [&](bool on) {
        if (!on)
            return;
        chosenAll = true;
        fromPage->setEnabled(false);
        toPage->setEnabled(false);
    });
    QObject::connect(range, &QRadioButton::toggled, &window, [&](bool on) {
        if (!on)
            return;
        chosenAll = false;
        fromPage->setEnabled(true);
        toPage->setEnabled(true);
    });
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        PRINTOK = true;
        PRINTPROPFROM = chosenAll ? -1 : fromPage->text().toLong();
        PRINTPROPTO = chosenAll ? -1 : toPage->text().toLong();
        window.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    // Only Print confirms: Cancel, Escape and the close box all leave the run cancelled,
    // whatever an earlier run chose.
    PRINTOK = false;
    Modal::run(&window);
}
