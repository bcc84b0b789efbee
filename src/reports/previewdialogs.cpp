/*
 * Two modal windows of the report preview, which differ in when they commit. askJumpToPage works
 * on a local copy that only OK changes, while askPagesShown writes every change of a spin box
 * straight into the caller's variables, however the window is then closed. Both call interpretText
 * before accepting, so a number still being typed counts.
 */
#include "previewdialogs.h"

#include "boundedspinbox.h"

#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

long askJumpToPage(long currentPage, long totalPages) {
    // Stays the current page unless OK overwrites it, so leaving the window any other way keeps
    // the preview where it is.
    long returnPage = currentPage;
    QDialog window(QApplication::activeWindow());
    WindowBuilder build(window, QStringLiteral("Jump to a Report Page"), 180, 26, WindowIcon::None);
    auto* prompt = build.place(new QLabel(QStringLiteral("&Page:")), {}, 4, 9, 24, 10);
    // The upper bound is raised to at least 1, so a total of 0 still leaves page 1 to select.
    auto* jumpPage = build.place(new BoundedSpinBox(5, 1, int(std::max(1L, totalPages))),
                                 QStringLiteral("JUMPPAGE"), 30, 7, 50, 12);
    jumpPage->setStatusTip(QStringLiteral("Select a page of the report"));
    jumpPage->setValue(int(currentPage));
    prompt->setBuddy(jumpPage);
    auto* ok = build.place(new QPushButton(QStringLiteral("OK")), QStringLiteral("OKBUTTON"), 89, 7,
                           40, 12);
    ok->setStatusTip(QStringLiteral("Jump to the selected page"));
    ok->setDefault(true);
    auto* cancel = build.place(new QPushButton(QStringLiteral("Cancel")),
                               QStringLiteral("CANCELBUTTON"), 134, 7, 40, 12);
    cancel->setStatusTip(QStringLiteral("Cancel this selection"));
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        jumpPage->interpretText();
        returnPage = jumpPage->value();
        window.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    Modal::run(&window);
    return returnPage;
}

void askPagesShown(long& pagesAcross, long& pagesDown) {
    QDialog window(QApplication::activeWindow());
    WindowBuilder build(window, QStringLiteral("Change the Report Display"), 142, 65,
                        WindowIcon::None);
    auto* group = build.place(new QGroupBox(QStringLiteral("Pages Displayed")), {}, 3, 2, 135, 43);
    // The spin boxes and their prompts are the group's, placed within it.
    const DialogUnits& du = build.units();
    // Places a prompt above its box in the group's own coordinates: x 13 covers 10 to 60 and x 79
    // covers 76 to 126, within the group's width of 135. The handler keeps a reference to bound,
    // which must outlive the window.
    auto spin = [&](const QString& name, const QString& text, int x, long& bound) {
        auto* prompt = new QLabel(text, group);
        prompt->setGeometry(du.rect(x - 3, 10, 50, 10));
        auto* box = new BoundedSpinBox(2, 1, 10, group);
        box->setObjectName(name);
        box->setGeometry(du.rect(x - 3, 20, 50, 12));
        // Set before the signal is connected, so filling the box does not write to bound.
        box->setValue(int(bound));
        QObject::connect(box, &QSpinBox::valueChanged, &window, [&bound](int v) { bound = v; });
        return box;
    };
    auto* across =
        spin(QStringLiteral("INPUT_PAGESACROSS"), QStringLiteral("Across"), 13, pagesAcross);
    auto* down = spin(QStringLiteral("INPUT_PAGESDOWN"), QStringLiteral("Down"), 79, pagesDown);
    auto* ok =
        build.place(new QPushButton(QStringLiteral("OK")), QStringLiteral("OK"), 98, 47, 40, 14);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        // Text not yet taken in raises valueChanged here, which stores it through the handler in
        // spin before the window closes.
        across->interpretText();
        down->interpretText();
        window.accept();
    });
    Modal::run(&window);
}
