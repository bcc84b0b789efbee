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

// Photos are decoded at no more than print resolution, 200 dots an inch: pixels per
// thousandth of an inch.
constexpr double photoPixelsPerUnit = 0.2;

// Drawn where a photo laid out on the page cannot be decoded (changed, damaged or gone
// since), so the page never shows the gap as if the item had no photo.
void drawUnreadablePhoto(QPainter& painter, const QRect& box, const QString& text) {
    const QColor grey(128, 128, 128);
    painter.setPen(QPen(grey, thinPen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    ReportFont font;
    font.colour = grey;
    painter.setFont(reportFont(font));
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QRect inside = box.adjusted(thinPen * 5, thinPen * 5, -thinPen * 5, -thinPen * 5);
    // Only where it fits whole: the cross alone says it in a small box.
    const QRect textBox = painter.boundingRect(inside, flags, text);
    if (inside.contains(textBox)) {
        painter.fillRect(textBox.adjusted(-thinPen * 4, -thinPen, thinPen * 4, thinPen), Qt::white);
        painter.drawText(inside, flags, text);
    }
}

} // namespace

QImage decodePhoto(const PhotoItem& photo, double scale) {
    if (!photo.source || !photo.source->decode)
        return {};
    const double density = std::min(scale, photoPixelsPerUnit);
    const QSize pixels(std::max(1, int(std::lround(photo.rect.width() * density))),
                       std::max(1, int(std::lround(photo.rect.height() * density))));
    return photo.source->decode(pixels);
}

void renderPage(QPainter& painter, const Page& page, double scale, const DecodedPhotos& decoded) {
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& item : page.items) {
        if (const auto* box = std::get_if<BoxItem>(&item)) {
            painter.setPen(box->border.isValid() ? QPen(box->border, thinPen) : QPen(Qt::NoPen));
            painter.setBrush(box->fill.isValid() ? QBrush(box->fill) : QBrush(Qt::NoBrush));
            painter.drawRect(box->rect);
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            painter.setPen(QPen(line->colour, thinPen));
            painter.drawLine(line->from, line->to);
        } else if (const auto* photo = std::get_if<PhotoItem>(&item)) {
            const auto ready = decoded.find(photo->source.get());
            const QImage image =
                ready != decoded.end() ? ready->second : decodePhoto(*photo, scale);
            if (!image.isNull())
                painter.drawImage(QRectF(photo->rect), image);
            else
                drawUnreadablePhoto(painter, photo->rect,
                                    photo->source ? photo->source->unreadable
                                                  : PhotoSource{}.unreadable);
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
