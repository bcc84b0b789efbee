/*
 * Lets the user choose a photo file and writes its path into the item's record in memory, without
 * saving the record. The dialog starts at the item's current photo, and the item changes only when
 * a file was chosen and its path fits the field whole.
 */
#include "pickphoto.h"

#include "storage/inventory.h"

#include "platform/modal.h"

bool choosePhoto(const Inventory& inventory, ItemRecord& item) {
    const QString title = QStringLiteral("Pick a Photo");
    QString path = inventory.photoFileOf(item.photoFile.trimmed());
    if (!Modal::chooseFile(Modal::FileDialog::Open, title, path,
                           QStringLiteral("Gif|*.GIF|JPEG|*.jpg|Bitmap|*.BMP|Paintbrush|*.PCX|"
                                          "Windows Metafile|*.WMF|Icon|*.ICO|ALL|*.*")))
        return false;
    // A path cut to the field's width would name another file, or none.
    if (path.size() > item.photoFile.width) {
        Modal::message(QStringLiteral("The photo's name and folder are too long to be kept with "
                                      "the item (at most %1 characters):\n%2\n\nPlease move the "
                                      "photo to a folder with a shorter name and pick it again.")
                           .arg(item.photoFile.width)
                           .arg(path),
                       title, Modal::Icon::Exclamation);
        // Answered like a cancel: the item keeps the photo it had.
        return false;
    }
    item.photoFile = path;
    return true;
}
