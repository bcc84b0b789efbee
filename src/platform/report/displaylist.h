#pragma once

#include "reportlayout.h"

#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

// A captured page: what is drawn where, in thousandths of an inch from the
// page's top left corner. Screen, printer, PDF and tests all read it.
struct TextRun {
    QRect rect;
    QString text;
    ReportFont font;
    Align align = Align::Left;
};

struct BoxItem {
    QRect rect;
    QColor border;
    QColor fill;
};

struct LineItem {
    QPoint from;
    QPoint to;
    QColor colour;
};

// Decoded only when the page is drawn, at the size it is drawn (at most print resolution).
struct PhotoItem {
    QRect rect;
    std::shared_ptr<const PhotoSource> source;
};

using PageItem = std::variant<TextRun, BoxItem, LineItem, PhotoItem>;

struct Page {
    QSize size;
    std::vector<PageItem> items;
    // The document's title: the report's name and the item file's, as a PDF carries it.
    QString title{};

    std::vector<TextRun> texts() const;
    QStringList textList() const;
    // The first text run whose text is the given one; null when none.
    const TextRun* find(const QString& text) const;
    std::vector<PhotoItem> photos() const;
};
