#include "pagerenderer.h"

#include "reportfonts.h"

#include <QPainter>
#include <cmath>

namespace {
int flags(Align align) {
    switch (align) {
    case Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A thin rule: a hundredth of an inch.
constexpr int thinPen = 10;
} // namespace

void renderPage(QPainter& painter, const Page& page, double scale) {
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& item : page.items) {
        if (const auto* box = std::get_if<BoxItem>(&item)) {
            painter.setPen(box->border.isValid() ? QPen(box->border, thinPen) : QPen(Qt::NoPen));
            painter.setBrush(box->fill.isValid() ? QBrush(box->fill) : QBrush(Qt::NoBrush));
            painter.drawRect(box->rect);
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            painter.setPen(QPen(line->colour, thinPen));
            painter.drawLine(line->from, line->to);
        } else if (const auto* run = std::get_if<TextRun>(&item)) {
            painter.setFont(reportFont(run->font));
            painter.setPen(run->font.colour);
            // Texts are fitted to their boxes when laid out; drawing never cuts them.
            painter.drawText(QRectF(run->rect),
                             flags(run->align) | Qt::TextSingleLine | Qt::TextDontClip, run->text);
        }
    }
    painter.restore();
}

QImage pagePicture(const Page& page, int widthPixels) {
    const double scale = double(widthPixels) / std::max(1, page.size.width());
    QImage image(std::max(1, widthPixels),
                 std::max(1, int(std::lround(page.size.height() * scale))), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, page, scale);
    return image;
}
