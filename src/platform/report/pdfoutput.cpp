#include "pdfoutput.h"

#include "pagerenderer.h"
#include "platform/errorstate.h"
#include "platform/replacefile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QThreadPool>
#include <deque>
#include <future>

namespace {
QPageSize pageSizeOf(const Page& page) {
    return QPageSize(QSizeF(page.size.width() / 1000.0, page.size.height() / 1000.0),
                     QPageSize::Inch);
}

// Decodes the photos of the pages ahead of the one being written on the other cores, a
// few pages ahead, so a report of many photos takes the time of its decoding shared out.
class PhotosAhead {
public:
    PhotosAhead(const std::vector<const Page*>& pages, double scale)
        : pages_(pages), scale_(scale) {
        pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    }
    ~PhotosAhead() { pool_.waitForDone(); }

    // The photos of page i decoded; starts those of the pages after it.
    DecodedPhotos take(std::size_t i) {
        const std::size_t ahead = 2 * std::size_t(pool_.maxThreadCount());
        while (next_ < pages_.size() && next_ <= i + ahead)
            start(*pages_[next_++]);
        DecodedPhotos decoded;
        for (auto& [source, image] : started_.front())
            decoded[source] = image.get();
        started_.pop_front();
        return decoded;
    }

private:
    void start(const Page& page) {
        std::map<const PhotoSource*, std::future<QImage>> photos;
        for (const PhotoItem& photo : page.photos()) {
            auto task = std::make_shared<std::packaged_task<QImage()>>(
                [photo, scale = scale_] { return decodePhoto(photo, scale); });
            photos[photo.source.get()] = task->get_future();
            pool_.start([task] { (*task)(); });
        }
        started_.push_back(std::move(photos));
    }

    const std::vector<const Page*>& pages_;
    double scale_;
    QThreadPool pool_;
    std::size_t next_ = 0;
    std::deque<std::map<const PhotoSource*, std::future<QImage>>> started_;
};

bool fail(QString* reason, const QString& text) {
    if (reason)
        *reason = text;
    return false;
}
} // namespace

bool writePdf(const QString& path, const std::vector<const Page*>& pages, QString* reason,
              const PagesWritten& written) {
    if (pages.empty())
        return fail(reason, QStringLiteral("There are no pages to write."));
    // Held until the new file has the name: nobody opens the old one as an item file meanwhile.
    ReplacementLock targetLock;
    if (!targetLock.take(path, {})) {
        const QString refusal = replacementRefusal(path);
        return fail(reason, refusal.isEmpty() ? errorTextWithReason() : refusal);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(reason, file.errorString());
    // Drawn in memory first: the PDF writer does not notice a short write, as on a full
    // disk, so the file gets the whole document in one write that can be checked.
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(pages.front()->title);
        writer.setCreator(QStringLiteral("Trovella Manager"));
        writer.setResolution(1000);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(pageSizeOf(*pages.front()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return fail(reason, QStringLiteral("The PDF could not be started."));
        }
        const double scale = writer.resolution() / 1000.0;
        PhotosAhead photos(pages, scale);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(pageSizeOf(*pages[i]));
                writer.newPage();
            }
            renderPage(painter, *pages[i], scale, photos.take(i));
            if (written && !written(i + 1)) {
                painter.end();
                file.cancelWriting();
                return fail(reason, QStringLiteral("The writing was stopped."));
            }
        }
        painter.end();
    }
    if (file.write(document) != document.size() || !file.flush()) {
        const QString text = file.errorString();
        file.cancelWriting();
        return fail(reason, text);
    }
    if (!file.commit())
        return fail(reason, file.errorString());
    return true;
}
