/*
 * Shows a progress window with a Cancel button for work done page by page in the calling thread.
 * With fewer than 20 pages the constructor leaves it unopened, and pageWritten lets the work go on
 * while the window is not visible.
 */
#include "pageprogress.h"

#include "dialogunits.h"
#include "programicon.h"

#include <QCoreApplication>

namespace {
constexpr std::size_t fewPages = 20;
}

PageProgress::PageProgress(const QString& title, const QString& pageText, std::size_t count)
    : pageText_(pageText), count_(count) {
    window_.setObjectName(QStringLiteral("pageProgress"));
    window_.setWindowTitle(title);
    window_.setFont(windowFont());
    window_.setWindowIcon(programIcon());
    window_.setWindowModality(Qt::ApplicationModal);
    // Reaching the maximum must not reset the dialog, which would hide it and clear a Cancel.
    window_.setAutoReset(false);
    window_.setAutoClose(false);
    window_.setRange(0, int(count));
    window_.setMinimumDuration(0);
    window_.setLabelText(pageText_.arg(0).arg(count_));
    if (count >= fewPages)
        window_.show();
}

bool PageProgress::pageWritten(std::size_t written) {
    if (!window_.isVisible())
        return true;
    window_.setLabelText(pageText_.arg(written).arg(count_));
    window_.setValue(int(written));
    // The work holds the loop: let the window draw itself and take the Cancel.
    QCoreApplication::processEvents();
    return !window_.wasCanceled();
}
