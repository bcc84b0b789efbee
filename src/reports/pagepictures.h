#pragma once

#include "platform/report/displaylist.h"

#include <QFuture>
#include <QImage>
#include <QThreadPool>
#include <map>
#include <tuple>
#include <vector>

// A page drawn at the screen's own density, so it stays sharp on high-density screens.
QImage screenPicture(const Page& page, int widthPixels, qreal ratio);

// Screen pictures of pages, drawn on worker threads and kept, so that paging through a grid
// of thumbnails draws each page once and the pages about to be shown are drawn ahead.
class PagePictures {
public:
    PagePictures() = default;
    ~PagePictures();
    PagePictures(const PagePictures&) = delete;
    PagePictures& operator=(const PagePictures&) = delete;

    // Keeps the pictures of these pages at this size, starts drawing the missing ones in
    // this order, and forgets all others.
    void prepare(const std::vector<const Page*>& pages, int widthPixels, qreal ratio);
    // The page's picture; waits for it, or draws it here, when it is not ready.
    QImage picture(const Page& page, int widthPixels, qreal ratio);

private:
    using Key = std::tuple<const Page*, int, qreal>;
    QFuture<QImage>& start(const Key& key);

    QThreadPool pool_;
    std::map<Key, QFuture<QImage>> pictures_;
};
