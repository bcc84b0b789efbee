/*
 * Identifies a thumbnail by its photo's path, size and time of change, and by the room and ratio
 * it is drawn for.
 */
#include "thumbnailkey.h"

#include <QFileInfo>

ThumbnailKey thumbnailKeyOf(const QString& path, QSize room, qreal ratio) {
    const QFileInfo file(path);
    // Size -1 fits no existing file, so the key changes once the photo appears.
    if (path.isEmpty() || !file.exists())
        return {path, -1, {}, room, ratio};
    return {path, file.size(), file.lastModified(), room, ratio};
}
