/*
 * Runs a piece of work inside a modal dialog, on the same event loop that draws the dialog. The
 * work starts from a zero timer and calls setCount as it goes, which both draws the count and lets
 * a Cancel click arrive. A cancel only sets a flag: the work has to poll cancelled() and return
 * before the window closes.
 */
#include "progresswindow.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

ConversionProgress::ConversionProgress(const QString& caption, Buttons buttons,
                                       const QString& prompt)
    : cancellable_(buttons == WithCancel) {
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(caption);
    setFont(windowFont());
    const DialogUnits units(font());
    setFixedSize(units.x(107), units.y(33));
    promptLabel_ = new QLabel(prompt, this);
    promptLabel_->setObjectName(QStringLiteral("convertingRecordPrompt"));
    promptLabel_->move(units.point(4, 13));
    promptLabel_->adjustSize();
    countLabel_ = new QLabel(QStringLiteral("0"), this);
    countLabel_->setObjectName(QStringLiteral("COUNT"));
    countLabel_->setGeometry(units.rect(74, 12, 24, 12));
    countLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!cancellable_)
        return;
    setFixedSize(units.x(107), units.y(52));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(units.rect(35, 32, 40, 14));
    connect(cancel, &QPushButton::clicked, this, &ConversionProgress::reject);
}

// QDialog sends Esc and the title bar's close here too; not calling the base class keeps the
// window open until run() accepts it.
void ConversionProgress::reject() {
    cancelled_ = cancellable_;
}

void ConversionProgress::run(const std::function<void()>& work) {
    QTimer::singleShot(0, this, [this, &work] {
        work();
        // setCount may have skipped the last count as too soon after a drawing.
        countLabel_->setText(QString::number(count_));
        accept();
    });
    Modal::run(this);
}

void ConversionProgress::setPrompt(const QString& prompt) {
    promptLabel_->setText(prompt);
    promptLabel_->adjustSize();
}

void ConversionProgress::setCount(long count) {
    // Kept before the early return, so that run() can show the final figure. The timer is not
    // valid until the first drawing, so the first call draws at once.
    count_ = count;
    // Drawing costs more than converting a record.
    if (drawn_.isValid() && drawn_.elapsed() < 10)
        return;
    countLabel_->setText(QString::number(count_));
    // The work holds the event loop: let the window draw itself, and take no input but
    // a Cancel.
    QCoreApplication::processEvents(cancellable_ ? QEventLoop::AllEvents
                                                 : QEventLoop::ExcludeUserInputEvents);
    drawn_.start();
}
