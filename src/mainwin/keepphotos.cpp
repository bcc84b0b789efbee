// The offer to keep with the item file the pictures its items name elsewhere on the disk.
#include "orvanta.h"

#include "interchange/progresswindow.h"
#include "platform/modal.h"
#include "storage/photopaths.h"

#include <QDir>

// Asked once an open of a file whose items show photos from outside its store, after its
// pages passed their check; only a Yes writes, and nothing else ever takes them in.
void Orvanta::offerToKeepPhotos() {
    if (photosOffered_ || !mayPurge() || !inventory_.items.file().pagesChecked())
        return;
    photosOffered_ = true;
    std::vector<PhotoPathFile> photos;
    // A file whose items cannot be read now is told by the next command that reads them.
    if (!photoPathFiles(inventory_.path, photos).isEmpty() || photos.empty())
        return;
    const QString question =
        QStringLiteral("%1 of %2 show a photo kept elsewhere on the disk, which a copy of the "
                       "item file alone leaves behind. The photos can be kept with the item "
                       "file, in %3, as the items' main photos; the photo paths stay as they "
                       "are.\n\nKeep the photos with the inventory?")
            .arg(photos.size() == 1 ? QStringLiteral("One item")
                                    : QStringLiteral("%1 items").arg(photos.size()),
                 QDir::toNativeSeparators(inventory_.path),
                 QDir::toNativeSeparators(documentFolderOf(inventory_.path)));
    if (Modal::message(question, QStringLiteral("Keep the Photos"), Modal::Icon::Question,
                       Modal::Yes | Modal::No, Modal::Yes) != Modal::Yes)
        return;
    QString failure;
    ConversionProgress progress(QStringLiteral("Keeping the Photos"),
                                ConversionProgress::WithoutCancel,
                                QStringLiteral("Keeping Photo #:"));
    progress.run([&] {
        failure = keepPhotoPaths(inventory_.items.file(), inventory_.path, photos,
                                 [&](int done, int) { progress.setCount(done); });
    });
    if (!failure.isEmpty()) {
        Modal::message(failure + QStringLiteral(" No photo was kept; the items show them "
                                                "from where they are."),
                       QStringLiteral("Can't Keep the Photos"), Modal::Icon::Exclamation);
        return;
    }
    refreshThumbnail();
}
