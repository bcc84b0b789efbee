#include "previewdialogs.h"

#include "boundedspinbox.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

long PREVIEW_JUMPTOPAGE(long currentPage, long totalPages) {
    long returnPage = currentPage;
    QDialog window(QApplication::activeWindow());
    window.setWindowTitle(QStringLiteral("Jump to a Report Page"));
    window.setFont(windowFont());
    const DialogUnits du(window.font());
    window.setFixedSize(du.x(180), du.y(26));
    auto* prompt = new QLabel(QStringLiteral("&Page:"), &window);
    prompt->setGeometry(du.rect(4, 9, 24, 10));
    auto* jumpPage = new BoundedSpinBox(5, 1, int(std::max(1L, totalPages)), &window);
    jumpPage->setObjectName(QStringLiteral("JUMPPAGE"));
    jumpPage->setGeometry(du.rect(30, 7, 50, 12));
    jumpPage->setStatusTip(QStringLiteral("Select a page of the report"));
    jumpPage->setValue(int(currentPage));
    prompt->setBuddy(jumpPage);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("OKBUTTON"));
    ok->setGeometry(du.rect(89, 7, 40, 12));
    ok->setStatusTip(QStringLiteral("Jump to the selected page"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    cancel->setObjectName(QStringLiteral("CANCELBUTTON"));
    cancel->setGeometry(du.rect(134, 7, 40, 12));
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

void PREVIEW_SELECTDISPLAY(long& pagesAcross, long& pagesDown) {
    QDialog window(QApplication::activeWindow());
    window.setWindowTitle(QStringLiteral("Change the Report Display"));
    window.setFont(windowFont());
    const DialogUnits du(window.font());
    window.setFixedSize(du.x(142), du.y(65));
    auto* group = new QGroupBox(QStringLiteral("Pages Displayed"), &window);
    group->setGeometry(du.rect(3, 2, 135, 43));
    auto spin = [&](const QString& name, const QString& text, int x, long& bound) {
        auto* prompt = new QLabel(text, group);
        prompt->setGeometry(du.rect(x - 3, 10, 50, 10));
        auto* box = new BoundedSpinBox(2, 1, 10, group);
        box->setObjectName(name);
        box->setGeometry(du.rect(x - 3, 20, 50, 12));
        box->setValue(int(bound));
        QObject::connect(box, &QSpinBox::valueChanged, &window, [&bound](int v) { bound = v; });
        return box;
    };
    auto* across =
        spin(QStringLiteral("INPUT_PAGESACROSS"), QStringLiteral("Across"), 13, pagesAcross);
    auto* down = spin(QStringLiteral("INPUT_PAGESDOWN"), QStringLiteral("Down"), 79, pagesDown);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(du.rect(98, 47, 40, 14));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        across->interpretText();
        down->interpretText();
        window.accept();
    });
    Modal::run(&window);
}
