#include "getfindstring.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void GETFINDSTRING(FixedText<30>& FINDSTRING, std::uint8_t& IGNORECASE) {
    QDialog window;
    window.setObjectName(QStringLiteral("GETFINDSTRING"));
    window.setWindowTitle(QStringLiteral("Find Matching Entries"));
    window.setFont(windowFont());
    const DialogUnits u(window.font());
    window.setFixedSize(u.x(190), u.y(72));
    auto* prompt = new QLabel(QStringLiteral("&Find what:"), &window);
    prompt->setGeometry(u.rect(6, 14, 40, 10));
    auto* entry = new QLineEdit(FINDSTRING.trimmed(), &window);
    entry->setObjectName(QStringLiteral("FINDSTRING"));
    entry->setMaxLength(20);
    entry->setGeometry(u.rect(47, 12, 129, 12));
    prompt->setBuddy(entry);
    auto* ignoreCase = new QCheckBox(QStringLiteral("&Ignore Upper/Lower Case"), &window);
    ignoreCase->setObjectName(QStringLiteral("IGNORECASE"));
    ignoreCase->setChecked(IGNORECASE == 1);
    ignoreCase->setGeometry(u.rect(47, 33, 129, 10));
    auto* ok = new QPushButton(QStringLiteral("&OK"), &window);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(u.rect(47, 51, 40, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &window);
    cancel->setObjectName(QStringLiteral("CANCEL"));
    cancel->setGeometry(u.rect(119, 51, 40, 14));
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    entry->setFocus();
    entry->selectAll();
    if (Modal::run(&window) == QDialog::Accepted) {
        FINDSTRING = entry->text();
        IGNORECASE = ignoreCase->isChecked() ? 1 : 0;
    } else {
        FINDSTRING = QString();
    }
}
