/*
 * Makes items from photo files, by the menu and by dropping them on the list, and checks titles,
 * places, attached photos and the messages told. The fixture writes small JPEGs with chosen camera
 * and file times, queues the answer to the room and category window, and reads the results back
 * from the item file and its documents. A test queues its windows in the order they open and then
 * chooses the command. Other tests step through the items that still have date titles, and check
 * the title format directly.
 */
#include "exifjpeg.h"
#include "mainwindowfixture.h"

#include "mainwin/browselist.h"
#include "mainwin/photoitems.h"
#include "storage/documents.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace {
class PhotoItemsTest : public MainWindowTest {
protected:
    // Returns the full path, so the photo is still found after a test changes the current folder.
    static QString photo(const QString& name, const QByteArray& bytes, const QDateTime& fileTime) {
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        // The bytes must be written out before the time is set; if they were still buffered,
        // writing them at close would set the modification time to now.
        file.flush();
        file.setFileTime(fileTime, QFileDevice::FileModificationTime);
        return QDir::current().absoluteFilePath(name);
    }
    // Three photos: two with the camera's time, one with the file's alone.
    QStringList threePhotos() {
        // The file's time is in 2024 and the cameras' times in 2026, so a title shows at once
        // which of the two it was made from.
        const QDateTime fileTime(QDate(2024, 2, 29), QTime(9, 5));
        return {photo("a.jpg", jpegWithExif("2026:05:01 14:03:27"), fileTime),
                photo("b.jpg", plainJpeg(), fileTime),
                photo("c.jpg", jpegWithExif("2026:05:01 14:09:00", {}, true), fileTime)};
    }
    // Answers the window asking for the room and category.
    void answerPlace(const QString& room, const QString& category) {
        // The lambda copies room and category because it runs later, when the window opens, after
        // this function has returned.
        script().expectWindow("Add Items from Photos", [=](QDialog& w) {
            w.findChild<QComboBox*>("room")->setCurrentText(room);
            w.findChild<QComboBox*>("category")->setCurrentText(category);
            w.findChild<QPushButton*>("ok")->click();
            return w.result();
        });
    }
    // The live items with their main photo's original name, "title | room | category | photo".
    QStringList itemsWithPhotos() const {
        QStringList out;
        Documents documents = window->inventory().documents();
        // Read from the file by its path and not from the list, so it shows what was really saved.
        // Deleted records and records without a title are passed over.
        for (const ItemRecord& r : recordsOf(window->inventory().path)) {
            if (r.deleted || r.title.isBlank())
                continue;
            std::vector<Document> docs;
            EXPECT_TRUE(documents.list(identityOf(r), docs).isEmpty());
            // Stays empty for an item without a main photo, whose line then ends in " | ", as the
            // lamp's does.
            QString main;
            for (const Document& d : docs)
                if (d.mainPhoto)
                    main = d.fileName;
            out << QStringList{r.title.trimmed(), r.room.trimmed(), r.category.trimmed(), main}
                       .join(" | ");
        }
        // Sorted so that a test can compare without regard to the order of the records.
        out.sort();
        return out;
    }
};

TEST_F(PhotoItemsTest, EachPhotoBecomesAnItemTitledWithItsDateInTheRoomAndCategoryAsked) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    // The windows are queued in the order the command opens them: files, place, progress, then the
    // closing message.
    script().expectFiles("Photos to Make Items of", threePhotos());
    answerPlace("Attic", "Boxes");
    script().expectWindow("Making Items from Photos");
    script().expectMessage("Add Items from Photos");
    choose(Feq::ITEMSFROMPHOTOS);
    // Sorting by text puts b.jpg, which has no camera time and takes the file's date in 2024,
    // ahead of the two from 2026.
    EXPECT_EQ(itemsWithPhotos(), (QStringList{"Lamp | Hall | Lighting | ",
                                              "Photo 2024-02-29 09:05 | Attic | Boxes | b.jpg",
                                              "Photo 2026-05-01 14:03 | Attic | Boxes | a.jpg",
                                              "Photo 2026-05-01 14:09 | Attic | Boxes | c.jpg"}));
    EXPECT_TRUE(script().lastMessage().text.startsWith("3 items were made from 3 photos."));
    // The three new items and the lamp.
    EXPECT_EQ(rows().size(), 4);
    EXPECT_TRUE(tabs().contains("Boxes"));
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Photo 2026-05-01 14:03"); // the first one made
}

TEST_F(PhotoItemsTest, ACancelKeepsTheItemsMadeAndSaysHowMany) {
    startWith({});
    script().expectFiles("Photos to Make Items of", threePhotos());
    // An empty category is allowed and leaves its place empty: "Attic |  | a.jpg".
    answerPlace("Attic", "");
    script().expectWindow("Making Items from Photos", [](QDialog& w) {
        // Cancel, pressed while the first photo is taken in.
        QMetaObject::invokeMethod(&w, &QDialog::reject, Qt::QueuedConnection);
        // The queued reject waits for the event loop that exec() runs, so it arrives while the
        // work is under way. Called directly, it would come before the window was running.
        return w.exec();
    });
    script().expectMessage("Add Items from Photos");
    choose(Feq::ITEMSFROMPHOTOS);
    // The photo in hand at the cancel is completed, so one of three is made and two are left.
    EXPECT_EQ(itemsWithPhotos(), QStringList{"Photo 2026-05-01 14:03 | Attic |  | a.jpg"});
    EXPECT_TRUE(script().lastMessage().text.startsWith(
        "Cancelled: 1 items were made from the first 1 of 3 photos, and are kept; the other 2 "
        "were left."))
        << script().lastMessage().text.toStdString();
}

TEST_F(PhotoItemsTest, PicturesDroppedOnTheListAreTakenAndOtherFilesGoOn) {
    startWith({{"Lamp", "Lighting", "Hall"}});
    const QDateTime fileTime(QDate(2024, 2, 29), QTime(9, 5));
    QFile other("notes.txt");
    other.open(QIODevice::WriteOnly);
    other.write("not a picture");
    other.close();
    QMimeData mixed;
    // A single file that is not a picture is enough for the whole drag to be refused, even with a
    // picture beside it.
    mixed.setUrls({QUrl::fromLocalFile(photo("a.jpg", plainJpeg(), fileTime)),
                   QUrl::fromLocalFile(QDir::current().absoluteFilePath("notes.txt"))});
    // In a scrolling view the viewport receives the drag events, so they are sent there and not to
    // the list itself.
    QWidget* viewport = window->list()->viewport();
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &mixed, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData pictures;
    // The same a.jpg as in the mixed drag, so the text file alone accounts for the different
    // answer.
    pictures.setUrls({QUrl::fromLocalFile(QDir::current().absoluteFilePath("a.jpg"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &pictures, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Queued before the drop is sent, as taking the pictures opens these windows.
    answerPlace("Hall", "Lighting");
    script().expectWindow("Making Items from Photos");
    script().expectMessage("Add Items from Photos");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &pictures, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    settle();
    EXPECT_TRUE(itemsWithPhotos().contains("Photo 2024-02-29 09:05 | Hall | Lighting | a.jpg"));
}

TEST_F(PhotoItemsTest, NextPhotoItemStepsThroughTheItemsStillTitledWithTheirPhotosDate) {
    startWith({{"Photo 2026-05-01 14:03", "", "Attic"},
               {"Lamp", "", "Hall"},
               {"Photo 2026-05-02 09:00", "", "Attic"},
               {"Photo of Grandma", "", "Hall"}});
    // Rows count from 1 in title order, and Lamp sorts first, so row 2 is the earlier photo.
    clickRow(2); // Photo 2026-05-01 14:03
    // A save would add a record to the file, so an unchanged count later proves that stepping
    // saved nothing.
    const std::size_t versions = recordsOf(window->inventory().path).size();
    choose(Feq::NEXTPHOTOITEM);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Photo 2026-05-02 09:00");
    choose(Feq::NEXTPHOTOITEM); // round to the first again, past the items named
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Photo 2026-05-01 14:03");
    EXPECT_EQ(recordsOf(window->inventory().path).size(), versions); // only looked at, nothing saved
    // The whole title is selected, so a name typed by the user replaces it at once.
    EXPECT_EQ(edit(Feq::MOV_TITLE)->selectedText(), "Photo 2026-05-01 14:03");
    typeInto(Feq::MOV_TITLE, "Old chest");
    choose(Feq::NEXTPHOTOITEM); // saves the name typed, as leaving an item does
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Photo 2026-05-02 09:00");
    // With the chest renamed, one item with a date title is left, and the search comes round to
    // that same item.
    choose(Feq::NEXTPHOTOITEM);
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Photo 2026-05-02 09:00");
    EXPECT_TRUE(rows().contains("Old chest (Attic)")) << rows().join(", ").toStdString();
}

// At the first start the sample is found in the current folder, which the file dialog then
// moves: the photos are still kept beside the item file.
TEST_F(PhotoItemsTest, PhotosAreKeptBesideTheFirstStartsSampleAfterADialogMovedTheFolder) {
    writeItemFile("Example.trv", {{"Lamp", "Lighting", "Hall"}});
    start();
    // Kept so that the relative names in the checks below can be resolved from the item file's
    // folder again.
    const QString home = QDir::currentPath();
    QDir().mkdir("Camera");
    // A date with an empty time means midnight, which gives the "00:00" in the title expected
    // below.
    const QString shot = photo("Camera/a.jpg", plainJpeg(), QDateTime(QDate(2024, 2, 29), {}));
    QDir::setCurrent("Camera"); // as choosing the photos there does
    script().expectFiles("Photos to Make Items of", {shot});
    answerPlace("Hall", "");
    script().expectWindow("Making Items from Photos");
    script().expectMessage("Add Items from Photos");
    choose(Feq::ITEMSFROMPHOTOS);
    QDir::setCurrent(home);
    EXPECT_EQ(QDir("Example.files").entryList(QDir::Files).size(), 1);
    // Camera was the current folder while the photo was taken in, so a folder name resolved too
    // late would have put the files here.
    EXPECT_FALSE(QDir("Camera/Example.files").exists());
    EXPECT_TRUE(itemsWithPhotos().contains("Photo 2024-02-29 00:00 | Hall |  | a.jpg"));
}

TEST(PhotoItemTitle, IsThePhotosDateToTheMinute) {
    // The seconds are cut off, not rounded: 14:03:59 stays 14:03.
    EXPECT_EQ(photoItemTitle(QDateTime(QDate(2026, 5, 1), QTime(14, 3, 59))),
              "Photo 2026-05-01 14:03");
    // Three near misses: words in place of a date, a date without a time, and a full title with
    // more text after it.
    for (const char* named : {"Photo of Grandma", "Photo 2026-05-01", "Photo 2026-05-01 14:03 x"})
        EXPECT_FALSE(isPhotoItemTitle(named)) << named;
    EXPECT_TRUE(isPhotoItemTitle("Photo 2026-05-01 14:03"));
}
} // namespace
