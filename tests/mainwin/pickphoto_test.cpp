#include "fixture.h"

#include "mainwin/pickphoto.h"
#include "storage/itemrecord.h"

namespace {
class PickPhoto : public TrovellaTest {
protected:
    void SetUp() override { MOV.clear(); }
    const QString title = QStringLiteral("Pick a Photo");
};

TEST_F(PickPhoto, StoresTheChosenPathWithTheSevenFilters) {
    script().expectFile(title, QStringLiteral("/home/me/photos/lamp.jpg"));
    EXPECT_TRUE(choosePhoto());
    EXPECT_EQ(MOV.photoFile.trimmed(), "/home/me/photos/lamp.jpg");
    EXPECT_EQ(script().fileDialogs().back().text,
              "Gif|*.GIF|JPEG|*.jpg|Bitmap|*.BMP|Paintbrush|*.PCX|Windows Metafile|*.WMF|"
              "Icon|*.ICO|ALL|*.*");
}

TEST_F(PickPhoto, CancellingASecondDialogKeepsTheFirstPhoto) {
    script().expectFile(title, QStringLiteral("/home/me/photos/lamp.jpg"));
    script().expectFile(title, QString());
    EXPECT_TRUE(choosePhoto());
    EXPECT_FALSE(choosePhoto());
    EXPECT_EQ(MOV.photoFile.trimmed(), "/home/me/photos/lamp.jpg");
}

TEST_F(PickPhoto, PathLongerThanTheFieldIsRefusedNotCut) {
    MOV.photoFile = "/home/me/photos/lamp.jpg";
    const QString longPath = "/home/me/" + QString(120, QLatin1Char('x')) + "/clock.jpg";
    script().expectFile(title, longPath);
    script().expectMessage(title);
    EXPECT_FALSE(choosePhoto());
    EXPECT_EQ(MOV.photoFile.trimmed(), "/home/me/photos/lamp.jpg");
    EXPECT_TRUE(script().lastMessage().text.contains(longPath));
}
} // namespace
