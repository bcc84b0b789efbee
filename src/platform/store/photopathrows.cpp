/*
 * Streams the item rows to a callback without collecting them, so rows given before a failure have
 * already been taken.
 */
#include "photopathrows.h"

#include "storeparts.h"

QString forEachPhotoPathRow(const KeyedFile& file,
                            const std::function<void(const PhotoPathRow&)>& take) {
    Query q(DriverConnection::of(file),
            QStringLiteral("SELECT createddate, createdtime, title, deleted, graphicfile FROM "
                           "item ORDER BY position"));
    // Refilled for each row, so take must copy what it keeps.
    PhotoPathRow row;
    while (q.step()) {
        row.item = {std::int32_t(q.number(0)), std::int32_t(q.number(1))};
        row.title = q.text(2);
        row.deleted = q.number(3);
        row.photoPath = q.text(4);
        take(row);
    }
    return q.finished() ? QString() : q.rcText();
}
