/*
 * Calls the photo chooser directly, without a main window, and checks what it leaves in the item's
 * photo field for a chosen path, a cancelled dialog and a path too long to store.
 */
#include "fixture.h"

#include "mainwin/pickphoto.h"
#include "testinventory.h"

namespace {
class PickPhoto : public TrovellaTest, protected WithInventory {
protected:
    ItemRecord item;
    const QString title = QStringLiteral("Pick a Photo");
};

TEST_F(PickPhoto, StoresTheChosenPathWithTheSevenFilters) {
    script().expectFile(title, QStringLiteral("/home/me/photos/lamp.jpg"));
    EXPECT_TRUE(choosePhoto(inventory, item));
    EXPECT_EQ(item.photoFile.trimmed(), "/home/me/photos/lamp.jpg");
    EXPECT_EQ(script().fileDialogs().back().text,
              "Gif|*.GIF|JPEG|*.jpg|Bitmap|*.BMP|Paintbrush|*.PCX|Windows Metafile|*.WMF|"
              "Icon|*.ICO|ALL|*.*");
}

TEST_F(PickPhoto, CancellingASecondDialogKeepsTheFirstPhoto) {
    script().expectFile(title, QStringLiteral("/home/me/photos/lamp.jpg"));
    // An empty name is how the script answers a dialog with Cancel. The second call returns false
    // and leaves the field alone.
    script().expectFile(title, QString());
    EXPECT_TRUE(choosePhoto(inventory, item));
    EXPECT_FALSE(choosePhoto(inventory, item));
    EXPECT_EQ(item.photoFile.trimmed(), "/home/me/photos/lamp.jpg");
}

TEST_F(PickPhoto, PathLongerThanTheFieldIsRefusedNotCut) {
    item.photoFile = "/home/me/photos/lamp.jpg";
    // 9 + 120 + 10 = 139 characters, more than the field holds. A path cut to fit would name
    // another file, so the old photo stays and the message gives the full path refused.
    const QString longPath = "/home/me/" + QString(120, QLatin1Char('x')) + "/clock.jpg";
    script().expectFile(title, longPath);
    script().expectMessage(title);
    EXPECT_FALSE(choosePhoto(inventory, item));
    EXPECT_EQ(item.photoFile.trimmed(), "/home/me/photos/lamp.jpg");
    EXPECT_TRUE(script().lastMessage().text.contains(longPath));
}
} // namespace
