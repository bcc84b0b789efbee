/*
 * Asks in a modal window whether to print all pages or a range. The handlers of the two radio
 * buttons keep chosenAll and the enabled state of the page entries in step, and Print turns them
 * into a PageRange. The result starts out empty and only Print fills it, so a cancelled run stays
 * distinct from a choice of all pages.
 */
#include "printpages.h"

#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

std::optional<PageRange> printReportPages() {
    QDialog window(QApplication::activeWindow());
    WindowBuilder build(window, QStringLiteral("Choose Pages to Print"), 160, 132,
                        WindowIcon::None);

    build.textBox(QStringLiteral("heading"), QStringLiteral("Choose Print Range"), 10, 6, 140, 10);
    build.place(new QGroupBox(QStringLiteral("Print Range")), QStringLiteral("printRange"), 10, 26,
                140, 78);
    auto* allPages = build.place(new QRadioButton(QStringLiteral("All Pages")),
                                 QStringLiteral("ALLPAGES"), 20, 42, 55, 10);
    auto* range = build.place(new QRadioButton(QStringLiteral("Range")), QStringLiteral("RANGE"),
                              20, 66, 55, 10);
    auto* fromPage = build.place(new QLineEdit, QStringLiteral("FROMPAGE"), 80, 66, 40, 12);
    auto* toPage = build.place(new QLineEdit, QStringLiteral("TOPAGE"), 80, 84, 40, 12);
    fromPage->setAccessibleName(QStringLiteral("First page"));
    toPage->setAccessibleName(QStringLiteral("Last page"));
    // Both entries start disabled to match All Pages. The validator and the length limit hold them
    // to six digits, and each validator is owned by its entry, which deletes it.
    for (QLineEdit* entry : {fromPage, toPage}) {
        entry->setValidator(new QIntValidator(0, 999999, entry));
        entry->setMaxLength(6);
        entry->setText(QStringLiteral("0"));
        entry->setEnabled(false);
    }
    auto* ok = build.place(new QPushButton(QStringLiteral("Print")), QStringLiteral("OK"), 38, 110,
                           36, 14);
    ok->setDefault(true);
    auto* cancel = build.place(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("CANCEL"),
                               78, 110, 36, 14);

    // All Pages is checked before its handler is connected, so the handler does not run for it;
    // chosenAll and the disabled entries have to be set to match by hand.
    bool chosenAll = true;
    allPages->setChecked(true);
    allPages->setFocus();
    QObject::connect(allPages, &QRadioButton::toggled, &window, [&](bool on) {
        // Switching the choice makes both buttons emit toggled, and only the one turned on may
        // act.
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
    std::optional<PageRange> chosen;
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        // A default PageRange stands for all pages. Otherwise the numbers go back as typed, 5 and
        // 9 giving from 5 to 9, and an emptied entry gives 0 because toLong returns 0 for it.
        chosen =
            chosenAll ? PageRange{} : PageRange{fromPage->text().toLong(), toPage->text().toLong()};
        window.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    // Only Print confirms: Cancel, Escape and the close box all leave the run cancelled.
    Modal::run(&window);
    return chosen;
}
