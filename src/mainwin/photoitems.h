#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class QWidget;

// The title an item made from a photo has until the user names it: "Photo 2026-05-01 14:03".
QString photoItemTitle(const QDateTime& taken);
// Whether an item's title is still that of its photo's date.
bool isPhotoItemTitle(const QString& title);

// The room and category asked once for all the items made from photos.
struct PhotoItemPlace {
    QString room;
    QString category;
};
// The window "Add Items from Photos": the count of photos, the room and the category, each
// offered from the ones in use. Nothing when the user cancelled.
std::optional<PhotoItemPlace> askPhotoItemPlace(int photos, const QStringList& rooms,
                                                const QStringList& categories,
                                                const PhotoItemPlace& offered);
