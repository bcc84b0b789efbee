/*
 * Exercises the documents attached to items: the entries live in the item file, while the contents
 * lie in a folder beside it, each under its hash. Entries belong to an item through its creation
 * date and time. Calls on Documents return an empty string on success and otherwise the text to
 * show. The tests follow a document from adding through listing, reading and removal to Save As,
 * and damage the stored files to see that a changed content is noticed.
 */
#include "fixture.h"
#include "olditemfile.h"
#include "succeeded.h"

#include "storage/documents.h"
#include "storage/itemfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {
// Replaces whatever the file held, which is how tests alter a stored document. A failed ASSERT
// leaves only this helper, not the calling test.
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList storedFiles() {
    // Hidden files are included so that a leftover of that kind would be noticed too.
    return QDir("Home.files").entryList(QDir::Files | QDir::Hidden);
}

class DocumentsTest : public TrovellaTest {
protected:
    void SetUp() override {
        file.setName("Home.trv");
        EXPECT_TRUE(succeeded(createItemFile(file)));
        ASSERT_EQ(file.open().code(), ErrorCode::None);
        writeFile("lamp.jpg", "JPEG lamp");
        writeFile("receipt.pdf", "PDF receipt");
        writeFile("manual.pdf", "PDF manual");
        writeFile("plate.jpg", "JPEG plate");
    }
    // QString() equals any empty string, so the comparison means success and prints the failure
    // text otherwise.
    std::vector<Document> listOf(const ItemIdentity& item) {
        std::vector<Document> out;
        EXPECT_EQ(documents.list(item, out), QString());
        return out;
    }
    // The order matters: the file is bound to the record and the documents to the file, so each
    // must be built after the one it uses and destroyed before it.
    ItemRecord r;
    ItemFile file{r};
    Documents documents{file.file()};
    // Creation date and creation time. No record with these stamps is in the file: the entries
    // hang on the pair alone.
    const ItemIdentity lamp{80001, 100};
    const ItemIdentity sofa{80002, 200};
};
} // namespace

TEST_F(DocumentsTest, AnItemKeepsSeveralDocumentsWithTheirKindsAndNotes) {
    std::vector<Document> added;
    int lastDone = 0;
    // The callback gets the number done and the total; after the last file both are 3.
    ASSERT_EQ(documents.add(lamp, {"lamp.jpg", "receipt.pdf", "manual.pdf"}, &added,
                            [&](int done, int total) {
                                EXPECT_EQ(total, 3);
                                lastDone = done;
                            }),
              QString());
    EXPECT_EQ(lastDone, 3);
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0].kind, DocumentKind::Photo);
    EXPECT_TRUE(added[0].mainPhoto) << "the first photo is the main one";
    // On adding, the jpg is taken as a photo while a PDF gets the kind Other, until update()
    // stores a better one.
    EXPECT_EQ(added[1].kind, DocumentKind::Other);
    added[1].kind = DocumentKind::Receipt;
    added[1].note = QStringLiteral("Bought at the fair, 2 years' warranty");
    added[1].date = 80010;
    added[2].kind = DocumentKind::Manual;
    for (const Document& d : {added[1], added[2]})
        ASSERT_EQ(documents.update(d), QString());
    ASSERT_EQ(documents.add(sofa, {"plate.jpg"}), QString());
    // Reopened so that the list comes from what the file kept. The same Documents object goes on
    // working after the close and open.
    file.close();
    ASSERT_EQ(file.open().code(), ErrorCode::None);
    const std::vector<Document> kept = listOf(lamp);
    EXPECT_EQ(kept, added);
    EXPECT_EQ(kept[1].fileName, "receipt.pdf");
    // "PDF receipt" is 11 bytes long.
    EXPECT_EQ(kept[1].size, 11);
    ASSERT_EQ(listOf(sofa).size(), 1u);
    EXPECT_EQ(listOf(sofa)[0].fileName, "plate.jpg");
    QByteArray bytes;
    EXPECT_EQ(documents.read(kept[2], bytes), QString());
    EXPECT_EQ(bytes, "PDF manual");
}

TEST_F(DocumentsTest, TheMainPhotoIsOnePerItem) {
    std::vector<Document> added;
    ASSERT_EQ(documents.add(lamp, {"lamp.jpg", "plate.jpg"}, &added), QString());
    // The first photo became the main one on adding, so the mark must be taken from it as well as
    // given to the second.
    ASSERT_EQ(documents.setMainPhoto(lamp, added[1].id), QString());
    std::vector<bool> mains;
    for (const Document& d : listOf(lamp))
        mains.push_back(d.mainPhoto);
    EXPECT_EQ(mains, (std::vector<bool>{false, true}));
}

TEST_F(DocumentsTest, TheSameFileIsKeptOnce) {
    // Other name, same bytes, hence the same hash. Three additions to the lamp give one entry, the
    // sofa gets an entry of its own, and both share a single stored file.
    writeFile("copy of lamp.jpg", "JPEG lamp");
    ASSERT_EQ(documents.add(lamp, {"lamp.jpg", "copy of lamp.jpg", "lamp.jpg"}), QString());
    ASSERT_EQ(documents.add(sofa, {"copy of lamp.jpg"}), QString());
    EXPECT_EQ(listOf(lamp).size(), 1u) << "added again to the same item: already there";
    EXPECT_EQ(listOf(sofa).size(), 1u);
    EXPECT_EQ(storedFiles(), QStringList{listOf(lamp)[0].hash});
    QStringList hashes;
    EXPECT_EQ(documents.referencedHashes(hashes), QString());
    // The hashes named by entries match the files in the folder exactly: no orphan and no gap.
    EXPECT_EQ(hashes, storedFiles());
}

TEST_F(DocumentsTest, AMissingOrChangedStoredFileIsToldNamingIt) {
    std::vector<Document> added;
    ASSERT_EQ(documents.add(lamp, {"receipt.pdf"}, &added), QString());
    const QString stored = storedFileOf("Home.trv", added[0].hash);
    QByteArray bytes;
    QString path;
    writeFile(stored, "PDF receipt, altered");
    // Both ways to the content check it against the entry first, whether the caller wants the
    // bytes or a path.
    for (const QString& failure :
         {documents.read(added[0], bytes), documents.verifiedPath(added[0], path)}) {
        EXPECT_TRUE(failure.contains("\"receipt.pdf\" has changed")) << failure.toStdString();
        EXPECT_TRUE(failure.contains("Home.files")) << failure.toStdString();
    }
    // A refused document hands out nothing, so a caller cannot go on with the altered bytes or
    // their path.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(path.isEmpty());
    QFile::remove(stored);
    const QString missing = documents.read(added[0], bytes);
    EXPECT_TRUE(missing.contains("\"receipt.pdf\" is missing")) << missing.toStdString();
    // Adding the file again mends the store.
    ASSERT_EQ(documents.add(sofa, {"receipt.pdf"}), QString());
    // The file was added to the sofa, but its content has the same hash, so the lamp's entry finds
    // its bytes again.
    EXPECT_EQ(documents.read(added[0], bytes), QString());
    EXPECT_EQ(bytes, "PDF receipt");
}

TEST_F(DocumentsTest, ARemovalIsUndoneWithEverythingItHad) {
    std::vector<Document> added;
    ASSERT_EQ(documents.add(lamp, {"lamp.jpg", "receipt.pdf"}, &added), QString());
    Document removed;
    // The removed entry is handed back whole, and restore() needs nothing else: the document
    // returns to its old place, first in the list.
    ASSERT_EQ(documents.remove(added[0].id, &removed), QString());
    EXPECT_EQ(removed, added[0]);
    EXPECT_EQ(listOf(lamp), std::vector<Document>{added[1]});
    ASSERT_EQ(documents.restore(removed), QString());
    EXPECT_EQ(listOf(lamp), added);
}

// A document is outside input: what it is called or what a file says it is never reaches
// a path, and one too large is refused whole.
TEST_F(DocumentsTest, BadInputIsRefusedAndNothingIsAdded) {
    {
        QFile big("big.mov");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte over the limit. Resizing gives the size without writing the content.
        ASSERT_TRUE(big.resize(largestDocumentBytes + 1));
    }
    const QString tooLarge = documents.add(lamp, {"lamp.jpg", "big.mov"});
    EXPECT_TRUE(tooLarge.contains("big.mov is larger than 200 MB")) << tooLarge.toStdString();
    // The lamp's photo came first and was acceptable, yet it is not kept: one refused file refuses
    // the whole call.
    EXPECT_TRUE(listOf(lamp).empty());
    const QString folder = documents.add(lamp, {"."});
    EXPECT_TRUE(folder.contains("could not be read")) << folder.toStdString();
    Document forged;
    forged.item = lamp;
    // Taken as a file name inside Home.files, this would lead out of the folder to the item file
    // itself. Both storing and reading such an entry are refused.
    forged.hash = QStringLiteral("../Home.trv");
    forged.fileName = QStringLiteral("x");
    EXPECT_FALSE(documents.insert(forged).isEmpty());
    QByteArray bytes;
    EXPECT_TRUE(documents.read(forged, bytes).contains("names no stored file"));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(Documents, AVersion1FileReadOnlyHasNoneAndTakesNone) {
    writeVersion1ItemFile("Old.trv", {"Lamp"});
    writeFile("lamp.jpg", "JPEG lamp");
    ItemRecord r;
    ItemFile file(r);
    file.setName("Old.trv");
    // Read only, so the file stays at version 1 and has no place for documents.
    EXPECT_TRUE(succeeded(file.open(OpenMode::ReadOnly | OpenMode::DenyNone)));
    Documents documents(file.file());
    // Starts with one entry, to show that list() empties the vector even when there is nothing to
    // list.
    std::vector<Document> out{Document{}};
    EXPECT_EQ(documents.list({80000, 0}, out), QString());
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(documents.add({80000, 0}, {"lamp.jpg"}).contains("older version"));
}

TEST_F(DocumentsTest, ItemsWithoutStampsOfTheirOwnAreFound) {
    // Two records share the stamps 0 and 0, so documents under that pair could not be told apart;
    // the third has the lamp's stamps to itself.
    for (const ItemIdentity& stamps : {ItemIdentity{0, 0}, ItemIdentity{0, 0}, lamp}) {
        r.clear();
        r.createdDate = stamps.createdDate;
        r.createdTime = stamps.createdTime;
        EXPECT_TRUE(succeeded(file.add()));
    }
    EXPECT_TRUE(documents.identityShared({0, 0}));
    EXPECT_FALSE(documents.identityShared(lamp));
}

TEST(Documents, TheFolderIsNamedAfterTheItemFile) {
    EXPECT_EQ(QFileInfo(documentFolderOf("/home/a/Garage.trv")).filePath(), "/home/a/Garage.files");
    // Only the last suffix is replaced, so a dot within the name stays.
    EXPECT_EQ(QFileInfo(documentFolderOf("/home/a/My.Garage.trv")).fileName(), "My.Garage.files");
}

TEST_F(DocumentsTest, SaveAsCarriesTheDocuments) {
    std::vector<Document> added;
    ASSERT_EQ(documents.add(lamp, {"lamp.jpg", "receipt.pdf"}, &added), QString());
    file.close();
    QDir().mkdir("elsewhere");
    ASSERT_EQ(file.copyTo("elsewhere/Copy.trv").code(), ErrorCode::None)
        << errorTextWithReason().toStdString();
    // With the original folder gone, the copy can only read contents that were carried along with
    // it.
    QDir("Home.files").removeRecursively();
    ItemRecord copyRecord;
    ItemFile copy(copyRecord);
    copy.setName("elsewhere/Copy.trv");
    EXPECT_TRUE(succeeded(copy.open()));
    Documents copied(copy.file());
    std::vector<Document> listed;
    ASSERT_EQ(copied.list(lamp, listed), QString());
    EXPECT_EQ(listed, added);
    QByteArray bytes;
    EXPECT_EQ(copied.read(listed[1], bytes), QString());
    EXPECT_EQ(bytes, "PDF receipt");
}

TEST_F(DocumentsTest, SaveAsOfAFileWhoseDocumentChangedIsRefused) {
    std::vector<Document> added;
    ASSERT_EQ(documents.add(lamp, {"receipt.pdf"}, &added), QString());
    file.close();
    writeFile(storedFileOf("Home.trv", added[0].hash), "altered");
    const Result copied = file.copyTo("Copy.trv");
    EXPECT_NE(copied.code(), ErrorCode::None);
    // The copy checks each stored content, and the reason names the hash of the one that no longer
    // matches.
    EXPECT_TRUE(copied.reason().contains(added[0].hash)) << copied.message().toStdString();
    EXPECT_FALSE(QFile::exists("Copy.trv"));
}

// A copy that fails leaves no documents folder beside its name.
TEST_F(DocumentsTest, SaveAsThatFailsLeavesNoDocumentsFolder) {
    ASSERT_EQ(documents.add(lamp, {"lamp.jpg"}), QString());
    file.close();
    QDir().mkdir("Copy.trv"); // a folder of that name: the copy cannot take it
    EXPECT_EQ(file.copyTo("Copy.trv").code(), ErrorCode::AccessDenied);
    EXPECT_FALSE(QFile::exists("Copy.files"));
}
