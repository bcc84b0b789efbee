/*
 * Shows a single hint in a modal window, placed by hand in dialog units with plain Qt widgets.
 */
#include "pressadd.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

void PRESSADD() {
    QDialog window;
    window.setObjectName(QStringLiteral("PRESSADD"));
    window.setWindowTitle(QStringLiteral("How to Add Item Entries"));
    window.setFont(windowFont());
    // The window's font is set before this, because the units that size and place everything are
    // measured from it.
    const DialogUnits u(window.font());
    window.setFixedSize(u.x(155), u.y(65));
    auto* text = new QLabel(QStringLiteral("Please press ADD to enter a new Item."), &window);
    text->move(u.point(12, 14));
    auto* ok = new QPushButton(QStringLiteral("&OK"), &window);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(u.rect(57, 45, 40, 14));
    ok->setDefault(true);
    // A plain button does not close its dialog by itself.
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    Modal::run(&window);
}
