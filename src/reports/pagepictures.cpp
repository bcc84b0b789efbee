/*
 * Draws pages as pictures on a thread pool and keeps them by page, width and pixel ratio. Workers
 * only run screenPicture(); the map has no lock, so calls to one PagePictures belong on one
 * thread. The keys and tasks hold plain pointers, so the pages must live until the destructor has
 * finished.
 */
#include "pagepictures.h"

#include "platform/report/pagerenderer.h"

#include <QtConcurrent/QtConcurrentRun>
#include <set>

QImage screenPicture(const Page& page, int widthPixels, qreal ratio) {
    // A width of 200 at ratio 1.5 is drawn 300 pixels wide; at least one pixel is asked for.
    QImage image = pagePicture(page, std::max(1, int(widthPixels * ratio)));
    image.setDevicePixelRatio(ratio);
    return image;
}

PagePictures::~PagePictures() {
    // The pages belong to the report, which may end as soon as the preview does.
    for (auto& [key, picture] : pictures_)
        picture.cancel();
    // Cancelling does not stop a picture already being drawn, so its thread is waited for.
    pool_.waitForDone();
}

void PagePictures::prepare(const std::vector<const Page*>& pages, int widthPixels, qreal ratio) {
    std::set<Key> wanted;
    for (const Page* page : pages)
        wanted.insert({page, widthPixels, ratio});
    // Unwanted pictures go first, so that their queued work does not hold up the new ones.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        it->second.cancel();
        it = pictures_.erase(it);
    }
    for (const Page* page : pages)
        start({page, widthPixels, ratio});
}

QImage PagePictures::picture(const Page& page, int widthPixels, qreal ratio) {
    // A picture still queued is taken off the queue and drawn by the waiting thread.
    return start({&page, widthPixels, ratio}).result();
}

QFuture<QImage>& PagePictures::start(const Key& key) {
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        const Page* page = std::get<0>(key);
        const int width = std::get<1>(key);
        const qreal ratio = std::get<2>(key);
        QFuture<QImage> picture = QtConcurrent::run(
            &pool_, [page, width, ratio] { return screenPicture(*page, width, ratio); });
        // Map entries stay where they are when others are added, so the returned reference holds
        // until prepare() drops this one.
        it = pictures_.emplace(key, std::move(picture)).first;
    }
    return it->second;
}
