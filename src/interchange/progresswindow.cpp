#include "progresswindow.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

ConversionProgress::ConversionProgress(const QString& caption) {
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(caption);
    setFont(windowFont());
    const DialogUnits units(font());
    setFixedSize(units.x(107), units.y(33));
    auto* prompt = new QLabel(QStringLiteral("Converting Record #:"), this);
    prompt->setObjectName(QStringLiteral("convertingRecordPrompt"));
    prompt->move(units.point(4, 13));
    prompt->adjustSize();
    count_ = new QLabel(QStringLiteral("0"), this);
    count_->setObjectName(QStringLiteral("COUNT"));
    count_->setGeometry(units.rect(74, 12, 24, 12));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ConversionProgress::run(const std::function<void()>& work) {
    QTimer::singleShot(0, this, [this, &work] {
        work();
        accept();
    });
    Modal::run(this);
}

void ConversionProgress::setCount(long count) {
    count_->setText(QString::number(count));
    // The work holds the event loop: let the window draw itself, but take no input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
