#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>

// What a thumbnail was made from. The same photo file, of the same size and time on disk,
// shown in the same room, makes the same thumbnail: it is not decoded again.
struct ThumbnailKey {
    QString path;
    qint64 bytes = -1;
    QDateTime modified;
    QSize room;
    qreal ratio = 0;

    bool operator==(const ThumbnailKey&) const = default;
};
ThumbnailKey thumbnailKeyOf(const QString& path, QSize room, qreal ratio);
