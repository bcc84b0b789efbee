/*
 * Builds a modal dialog from a reason, a masked entry and OK and Cancel buttons, runs it, and
 * copies the typed text out only after OK.
 */
#include "tpspassword.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

bool askOwnerPassword(const QString& reason, QString& password) {
    QDialog window;
    window.setObjectName(QStringLiteral("ownerPasswordWindow"));
    window.setWindowTitle(QStringLiteral("Owner Password"));
    window.setFont(windowFont());
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLabel(reason, &window);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* entry = new QLineEdit(&window);
    entry->setObjectName(QStringLiteral("password"));
    entry->setEchoMode(QLineEdit::Password);
    layout->addWidget(entry);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    // Any result but Accepted leaves the caller's password as it was.
    if (Modal::run(&window) != QDialog::Accepted)
        return false;
    // OK is not tied to the entry having text, so true can come with an empty password.
    password = entry->text();
    return true;
}
