/*
 * Fits a prompt's text to its width from the label's present text, font and size. Painting and the
 * tooltip both ask shown() anew and keep no result, so they agree on whether the text was cut.
 */
#include "promptlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr qreal smallestPoints = 6;
constexpr qreal pointStep = 0.5;
} // namespace

QFont shrunkToFit(QFont font, const std::function<bool(const QFont&)>& fits) {
    // From 7.2 points the steps are 6.7, 6.2 and then 6, where the maximum stops the loop. A font
    // already at 6 points or below comes back unchanged, fitting or not, so the caller has to test
    // the fit again.
    while (!fits(font) && font.pointSizeF() > smallestPoints)
        font.setPointSizeF(std::max(smallestPoints, font.pointSizeF() - pointStep));
    return font;
}

PromptLabel::Shown PromptLabel::shown() const {
    const int room = contentsRect().width();
    const auto fits = [&](const QFont& font) {
        return QFontMetrics(font).horizontalAdvance(text(), Qt::TextShowMnemonic) <= room;
    };
    const QFont font = shrunkToFit(this->font(), fits);
    if (fits(font))
        return {font, text()};
    return {font,
            QFontMetrics(font).elidedText(text(), Qt::ElideRight, room, Qt::TextShowMnemonic)};
}

void PromptLabel::paintEvent(QPaintEvent*) {
    const Shown s = shown();
    QPainter painter(this);
    painter.setFont(s.font);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextShowMnemonic, s.text);
}

bool PromptLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && shown().text != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}
