/*
 * Checks that photos named only by a path go along when an item file is copied. The main test
 * writes an inventory and its pictures, copies it by save-as or by backup and restore, deletes the
 * pictures, and compares the main photos in the copy with those expected. The created stamps tie
 * items to photos: item i gets date 80000 + i and time 100 + i, and the lookup asks for the same
 * pair. The last test asks photoPathFiles alone which paths name a picture.
 */
#include "fixture.h"
#include "numbereditems.h"
#include "succeeded.h"

#include "platform/stdtime.h"
#include "storage/backups.h"
#include "storage/documents.h"
#include "storage/itemfile.h"
#include "storage/photopaths.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    // A failed ASSERT leaves only this function; the calling test runs on without the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Shown {
    const char* title;
    QString photoPath;
    QByteArray mainPhoto; // what the copy shows as the item's main photo; empty: none
};

// The main photo's bytes of each item of the file, in the order of the items.
QList<QByteArray> mainPhotosOf(const QString& name, int items) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_EQ(file.open(OpenMode::ReadOnly | OpenMode::DenyNone).code(), ErrorCode::None)
        << errorTextWithReason().toStdString();
    Documents documents(file.file());
    QList<QByteArray> shown;
    for (int i = 1; i <= items; ++i) {
        std::vector<Document> kept;
        // An empty string means success, also for an item with no photos, which just leaves the
        // list empty.
        EXPECT_EQ(documents.list({80000 + i, 100 + i}, kept), QString());
        QByteArray bytes;
        for (const Document& d : kept) {
            if (d.mainPhoto) {
                EXPECT_EQ(documents.read(d, bytes), QString());
            }
        }
        // Added for every item, with empty bytes where there is no main photo, so that a position
        // in the list stays the item's position.
        shown << bytes;
    }
    return shown;
}

struct CopyCase {
    const char* name;
    // Makes a copy of Home.trv in elsewhere/ and returns its name.
    QString (*copy)();
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

const CopyCase copies[] = {
    {"SaveAs",
     [] {
         ItemRecord r;
         ItemFile file(r);
         file.setName("Home.trv");
         EXPECT_EQ(file.copyTo("elsewhere/Copy.trv").code(), ErrorCode::None)
             << errorTextWithReason().toStdString();
         // Taking in the photos is a second call, made on the copy once it exists.
         EXPECT_EQ(copyPhotoPathsTo("Home.trv", "elsewhere/Copy.trv"), QString());
         return QStringLiteral("elsewhere/Copy.trv");
     }},
    {"Backup",
     [] {
         // A fixed time keeps the backup from depending on the day the test runs.
         StdTime::setNow([] { return QDateTime(QDate(2026, 12, 2), QTime(9, 30)); });
         EXPECT_TRUE(backUpItemFile("Home.trv", 12)) << errorTextWithReason().toStdString();
         // Nothing calls copyPhotoPathsTo in this case: backing up and restoring must bring the
         // photos along by themselves.
         EXPECT_TRUE(restoreBackup(backupsOf("Home.trv").front().path, "elsewhere/Restored.trv"))
             << errorTextWithReason().toStdString();
         return QStringLiteral("elsewhere/Restored.trv");
     }},
};

class PhotoPaths : public TrovellaTestWithParam<CopyCase> {};
} // namespace

// A copy shows every picture the inventory shows once the photos named by paths are gone,
// each as its item's main photo, the path kept as written; the file copied takes none.
TEST_P(PhotoPaths, TravelWithTheCopyAsMainPhotos) {
    QDir().mkdir("photos");
    // The copy goes to another folder, where photos/lamp.jpg would lead nowhere, so its pictures
    // have to come from inside it.
    QDir().mkdir("elsewhere");
    writeFile("photos/lamp.jpg", "JPEG lamp");
    writeFile("sofa.png", "PNG sofa");
    writeFile("own.jpg", "JPEG own");
    writeFile("old.jpg", "JPEG old");
    // Opening a pipe for reading waits until someone writes to it. Code that opened each path
    // without first checking for a regular file would hang here.
    ASSERT_EQ(::mkfifo("pipe.jpg", 0600), 0);
    // Piano has both kinds of photo: its path names old.jpg, and own.jpg is added to the file
    // below. The one kept in the file wins, so the copy shows "JPEG own". Chair and Pipe name
    // nothing that can be read and must not make the copy fail.
    const std::vector<Shown> items = {
        {"Lamp", "photos/lamp.jpg", "JPEG lamp"},
        {"Sofa", QDir::current().absoluteFilePath("sofa.png"), "PNG sofa"},
        {"Chair", "photos/gone.jpg", {}},
        {"Pipe", "pipe.jpg", {}},
        {"Piano", "old.jpg", "JPEG own"},
    };
    writeNumberedItems("Home.trv", int(items.size()), [&](ItemRecord& r, int i) {
        // Items are numbered from 1, the vector from 0.
        r.title = items[std::size_t(i - 1)].title;
        r.photoFile = items[std::size_t(i - 1)].photoPath;
        r.createdDate = 80000 + i;
        r.createdTime = 100 + i;
    });
    {
        // The block ends this ItemFile before the copy is made.
        ItemRecord r;
        ItemFile file(r);
        file.setName("Home.trv");
        EXPECT_TRUE(succeeded(file.open()));
        ASSERT_EQ(Documents(file.file()).add({80005, 105}, {"own.jpg"}), QString());
    }
    const QString copy = GetParam().copy();
    // Only now, after the copy, do the pictures go; what is shown from here on can only come from
    // the item files.
    for (const char* moved : {"photos/lamp.jpg", "sofa.png", "own.jpg", "old.jpg"})
        QFile::remove(moved);
    QList<QByteArray> expected;
    for (const Shown& s : items)
        expected << s.mainPhoto;
    EXPECT_EQ(mainPhotosOf(copy, int(items.size())), expected);
    ItemRecord r;
    ItemFile file(r);
    file.setName(copy);
    EXPECT_TRUE(succeeded(file.open(OpenMode::ReadOnly | OpenMode::DenyNone)));
    EXPECT_TRUE(succeeded(file.set()));
    EXPECT_TRUE(succeeded(file.next())); // the header record
    for (const Shown& s : items) {
        EXPECT_TRUE(succeeded(file.next()));
        EXPECT_EQ(r.photoFile.trimmed(), s.photoPath);
    }
    file.close();
    const QList<QByteArray> home = mainPhotosOf("Home.trv", int(items.size()));
    EXPECT_EQ(home, (QList<QByteArray>{{}, {}, {}, {}, "JPEG own"}));
}

INSTANTIATE_TEST_SUITE_P(Copies, PhotoPaths, testing::ValuesIn(copies),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

namespace {
class PhotoPathLookup : public TrovellaTest {};

// Paths through a folder that is not there, or through a file, name no picture; one that
// leads back out of such a folder names the file it ends at.
TEST_F(PhotoPathLookup, ThroughNoFolderNamesNoPicture) {
    QDir().mkdir("photos");
    writeFile("photos/bowl.jpg", "JPEG bowl");
    writeFile("vase.jpg", "JPEG vase");
    // The third path leads through a missing folder and back out, so opened as written it would
    // fail on many systems. It counts only if the path is first shortened to vase.jpg. Of the
    // five, two are left, in the order of the items.
    const std::vector<const char*> paths = {"nowhere/rug.jpg", "vase.jpg/mat.jpg",
                                            "nowhere/../vase.jpg", "photos/bowl.jpg",
                                            "nowhere/else/lamp.jpg"};
    writeNumberedItems("Home.trv", int(paths.size()), [&](ItemRecord& r, int i) {
        r.title = "Item";
        r.photoFile = paths[std::size_t(i - 1)];
        r.createdDate = 80000 + i;
        r.createdTime = 100 + i;
    });
    std::vector<PhotoPathFile> found;
    ASSERT_EQ(photoPathFiles("Home.trv", found), QString());
    QStringList named;
    // Made relative so that the comparison does not depend on where the test's folder lies.
    for (const PhotoPathFile& f : found)
        named << QDir::current().relativeFilePath(f.path);
    EXPECT_EQ(named, (QStringList{"vase.jpg", "photos/bowl.jpg"}));
}
} // namespace
