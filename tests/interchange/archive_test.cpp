/*
 * Exports item files with their documents to a zip archive, imports them under another name and
 * compares the two: items, documents, household details, item numbers and worth. Export and import
 * take file names, so the tests write through an ItemFile, close it and open the result afresh.
 * Other tests cover failed imports, leftover work folders and a document changed on disk. The
 * tampering tests unpack a good archive, alter one thing, pack it again and expect a refusal that
 * names the entry at fault.
 */
#include "conversionfixture.h"
#include "succeeded.h"

#include "interchange/archive.h"
#include "interchange/storedzip.h"
#include "storage/documents.h"
#include "storage/household.h"
#include "storage/itemnumbers.h"
#include "storage/itemworth.h"

#include "platform/stdtime.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Home.trv holds three items, known by creation date and time from (80000, 500) to (80002, 502).
// Lamp has three documents and Piano has receipt.pdf again, which makes four document rows over
// three different contents; Sofa has none.
class Archive : public ConversionTest {
protected:
    void SetUp() override {
        std::vector<ItemRecord> items(3);
        const char* titles[] = {"Lamp", "Sofa", "Piano"};
        for (int i = 0; i < 3; ++i) {
            items[i].title = titles[i];
            items[i].category = "Living";
            items[i].createdDate = 80000 + i;
            items[i].createdTime = 500 + i;
            buildKeys(items[i]);
        }
        makeItemFile("Home.trv", items);
        writeFile("lamp.jpg", "JPEG lamp");
        writeFile("plate.jpg", "JPEG plate");
        writeFile("receipt.pdf", "PDF receipt");
        withDocuments("Home.trv", [](Documents& documents) {
            std::vector<Document> added;
            // An empty string means success throughout Documents. The added rows come back with
            // their ids, which the updates below need.
            ASSERT_EQ(documents.add({80000, 500}, {"lamp.jpg", "plate.jpg", "receipt.pdf"}, &added),
                      QString());
            added[1].kind = DocumentKind::SerialPlate;
            added[1].note = "On the base, \"SN 42\"";
            added[2].kind = DocumentKind::Receipt;
            added[2].date = 80020;
            for (const Document& d : added)
                ASSERT_EQ(documents.update(d), QString());
            // The second picture is chosen, so the import has to carry the choice and cannot get
            // it right by taking the first.
            ASSERT_EQ(documents.setMainPhoto({80000, 500}, added[1].id), QString());
            ASSERT_EQ(documents.add({80002, 502}, {"receipt.pdf"}), QString());
        });
    }

    static void withDocuments(const QString& name, const std::function<void(Documents&)>& f) {
        // The file works on this buffer by reference, so the buffer is declared first and outlives
        // it. Each call opens the file anew and sees what was really written.
        ItemRecord buffer;
        ItemFile file(buffer);
        file.setName(name);
        ASSERT_EQ(file.open().code(), ErrorCode::None);
        Documents documents(file.file());
        f(documents);
    }

    // Every document without the row numbers the file gave it.
    static std::vector<Document> documentsOf(const QString& name) {
        std::vector<Document> all;
        withDocuments(name,
                      [&](Documents& documents) { EXPECT_EQ(documents.all(all), QString()); });
        // The new file may number its rows differently; with the ids cleared the rows compare
        // equal by content.
        for (Document& d : all)
            d.id = 0;
        return all;
    }

    void exportArchiveOf(const QString& name, const QString& archive) {
        // The progress window comes up during the export, so it must be announced to the script
        // beforehand.
        script().expectWindow("Converting File");
        ASSERT_TRUE(succeeded(exportArchive(name, archive)));
    }
};
} // namespace

TEST_F(Archive, ImportsBackToAnEqualInventory) {
    exportArchiveOf("Home.trv", "Home.zip");
    QDir().mkdir("other");
    script().expectWindow("Converting File from .CSV");
    ASSERT_TRUE(succeeded(importArchive("Home.zip", "other/Again.trv")));
    const std::vector<ItemRecord> source = itemsOf("Home.trv");
    const std::vector<ItemRecord> imported = itemsOf("other/Again.trv");
    ASSERT_EQ(imported.size(), source.size());
    // The items travel as CSV, so each is compared with what the conversion makes of the source
    // record, not with the record itself.
    for (std::size_t i = 0; i < source.size(); ++i)
        EXPECT_TRUE(imported[i] == converted(source[i])) << i;
    const std::vector<Document> documents = documentsOf("Home.trv");
    ASSERT_EQ(documents.size(), 4u);
    EXPECT_EQ(documentsOf("other/Again.trv"), documents);
    // Four rows but three files: the receipt that two items share is stored once.
    EXPECT_EQ(QDir("other/Again.files").entryList(QDir::Files).size(), 3);
    withDocuments("other/Again.trv", [&](Documents& again) {
        for (const Document& d : documents) {
            QByteArray bytes;
            EXPECT_EQ(again.read(d, bytes), QString());
        }
    });
}

// A picture an item shows from its photo path moves with the archive as the item's main
// photo, the path kept as written; an item with a main photo keeps that one alone.
TEST_F(Archive, CarriesThePhotoPathsAsMainPhotos) {
    QDir().mkdir("photos");
    writeFile("photos/sofa.jpg", "JPEG sofa");
    writeFile("piano.png", "PNG piano");
    writeFile("old lamp.jpg", "JPEG old lamp");
    const QString piano = QDir::current().absoluteFilePath("piano.png");
    std::vector<ItemRecord> items(4);
    const char* titles[] = {"Lamp", "Sofa", "Piano", "Chair"};
    // The four cases are a name with a space, a path into a subfolder, an absolute path and a
    // picture that does not exist.
    const QString paths[] = {"old lamp.jpg", "photos/sofa.jpg", piano, "photos/gone.jpg"};
    for (int i = 0; i < 4; ++i) {
        items[i].title = titles[i];
        items[i].photoFile = paths[i];
        items[i].createdDate = 80000 + i;
        items[i].createdTime = 500 + i;
        buildKeys(items[i]);
    }
    makeItemFile("Photos.trv", items);
    withDocuments("Photos.trv", [](Documents& documents) {
        // Lamp now has a photo of its own, so its path picture, "old lamp.jpg", must not be added
        // as a second document.
        ASSERT_EQ(documents.add({80000, 500}, {"lamp.jpg"}), QString());
    });
    exportArchiveOf("Photos.trv", "Photos.zip");
    // On another computer: only the archive is there.
    QFile::remove("photos/sofa.jpg");
    QFile::remove("piano.png");
    QDir().mkdir("other");
    script().expectWindow("Converting File from .CSV");
    ASSERT_TRUE(succeeded(importArchive("Photos.zip", "other/Again.trv")));
    const std::vector<ItemRecord> again = itemsOf("other/Again.trv");
    ASSERT_EQ(again.size(), 5u); // the header, then the items
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again[i + 1].photoFile.trimmed(), paths[i]) << titles[i];
    struct Shown {
        ItemIdentity item;
        QByteArray mainPhoto; // empty: none
    };
    // Chair's picture is missing, which does not stop the export: the item arrives with its path
    // and without a document.
    const Shown shown[] = {{{80000, 500}, "JPEG lamp"},
                           {{80001, 501}, "JPEG sofa"},
                           {{80002, 502}, "PNG piano"},
                           {{80003, 503}, ""}};
    withDocuments("other/Again.trv", [&](Documents& documents) {
        for (const Shown& s : shown) {
            std::vector<Document> kept;
            ASSERT_EQ(documents.list(s.item, kept), QString());
            // The exact count matters: for Lamp it shows that the path picture was left out.
            ASSERT_EQ(kept.size(), s.mainPhoto.isEmpty() ? 0u : 1u) << s.item.createdDate;
            if (kept.empty())
                continue;
            EXPECT_TRUE(kept[0].mainPhoto);
            EXPECT_EQ(kept[0].kind, DocumentKind::Photo);
            QByteArray bytes;
            EXPECT_EQ(documents.read(kept[0], bytes), QString());
            EXPECT_EQ(bytes, s.mainPhoto);
        }
    });
}

// An import that fails at its last step leaves neither documents nor its work behind.
TEST_F(Archive, AFailedImportLeavesNoDocuments) {
    exportArchiveOf("Home.trv", "Home.zip");
    QDir().mkdir("Again.trv"); // a folder of that name: the new file cannot take it
    script().expectWindow("Converting File from .CSV");
    const Result imported = importArchive("Home.zip", "Again.trv");
    EXPECT_FALSE(imported.ok());
    EXPECT_NE(imported.message(), QString());
    // The documents folder is named after the item file, so it would be left here if the import
    // put it in place and did not clean up.
    EXPECT_FALSE(QFile::exists("Again.files"));
    // Names that begin with a dot are hidden, so without the Hidden flag the list would be empty
    // whatever was left behind.
    EXPECT_EQ(QDir().entryList({".archive-*"}, QDir::Dirs | QDir::Hidden), QStringList());
}

// What a killed archive command left beside its target goes with the next one there; the
// work of one still running stays.
TEST_F(Archive, WorkLeftByAKilledCommandIsRemovedByTheNext) {
    const QDateTime now(QDate(2026, 12, 2), QTime(9, 30));
    // A fixed clock makes the ages of the folders below exact.
    StdTime::setNow([now] { return now; });
    const auto makeWork = [](const QString& name, const QDateTime& modified) {
        QDir().mkdir(name);
        writeFile(name + "/archive.zip", QByteArray(4096, 'z'));
        // Set after the file is written, since creating a file in a folder changes the folder's
        // own time. The two entries are the access and the modification time.
        const timespec times[2] = {{modified.toSecsSinceEpoch(), 0},
                                   {modified.toSecsSinceEpoch(), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(name).constData(), times, 0), 0);
    };
    // Killed: its lock names a process that has ended.
    makeWork(".archive-killed", now);
    // The child takes the lock and leaves through _exit(), which runs no destructors; a normal
    // return would let QLockFile remove its file. The parent waits for the child, so the process
    // named in the lock has surely ended when the export looks.
    if (const pid_t child = ::fork(); child == 0) {
        QLockFile held(".archive-killed/busy");
        held.lock();
        ::_exit(0);
    } else {
        ASSERT_GT(child, 0);
        ::waitpid(child, nullptr, 0);
    }
    makeWork(".archive-running", now);
    // This lock names the test's own process, which is alive, and is held until the test ends.
    QLockFile running(".archive-running/busy");
    ASSERT_TRUE(running.tryLock(0));
    // Without a lock, as an older program left it: gone once it is old.
    makeWork(".archive-older", now.addSecs(-3600));
    // Neither of these two has a lock, so age decides: the one of 3600 seconds must go and the one
    // of 60 seconds must stay.
    makeWork(".archive-recent", now.addSecs(-60));
    exportArchiveOf("Home.trv", "Home.zip");
    EXPECT_EQ(QDir().entryList({".archive-*"}, QDir::Dirs | QDir::Hidden),
              (QStringList{".archive-recent", ".archive-running"}));
}

TEST_F(Archive, CarriesTheHouseholdDetails) {
    // The line break in the address has to survive the trip as part of the text.
    const Household details{"Ingrid Berg", "12 Harbour Road\nOldtown", "Northern Mutual",
                            "HP-0042-77", "555-0199"};
    ItemRecord buffer;
    ItemFile file(buffer);
    file.setName("Home.trv");
    EXPECT_TRUE(succeeded(file.open()));
    ASSERT_TRUE(succeeded(writeHousehold(file.file(), details)));
    // Closed before the export, which opens the file by its name.
    file.close();
    exportArchiveOf("Home.trv", "Home.zip");
    script().expectWindow("Converting File from .CSV");
    ASSERT_TRUE(succeeded(importArchive("Home.zip", "Again.trv")));
    file.setName("Again.trv");
    EXPECT_TRUE(succeeded(file.open()));
    EXPECT_EQ(readHousehold(file.file()).household, details);
}

// The items keep their numbers, and a new item of the imported file takes none of them.
TEST_F(Archive, CarriesTheItemNumbers) {
    // The numbers are out of order and have gaps, so an import that simply counted 1, 2, 3 would
    // be noticed.
    const std::vector<NumberedItem> numbers{
        {{80000, 500}, 5}, {{80001, 501}, 2}, {{80002, 502}, 9}};
    ItemRecord buffer;
    ItemFile file(buffer);
    file.setName("Home.trv");
    EXPECT_TRUE(succeeded(file.open()));
    ASSERT_TRUE(restoreItemNumbers(file.file(), numbers));
    file.close();
    exportArchiveOf("Home.trv", "Home.zip");
    script().expectWindow("Converting File from .CSV");
    ASSERT_TRUE(succeeded(importArchive("Home.zip", "Again.trv")));
    file.setName("Again.trv");
    EXPECT_TRUE(succeeded(file.open()));
    const auto [read, again] = readItemNumbers(file.file());
    ASSERT_TRUE(succeeded(read));
    ASSERT_EQ(again.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_TRUE(again[i].item == numbers[i].item && again[i].number == numbers[i].number) << i;
    // The file adds whatever the buffer holds, and that may be the record read last, so it is
    // emptied before the new item is filled in.
    buffer.clear();
    buffer.title = "Rake";
    buffer.createdDate = 80100;
    buildKeys(buffer);
    EXPECT_TRUE(succeeded(file.add()));
    // The highest number carried over is 9, so the next item gets 10. Its creation time was left
    // at 0 by clear(), hence the identity {80100, 0}.
    EXPECT_EQ(itemNumberOf(file.file(), {80100, 0}).number, 10);
}

// What each item is worth and what became of it comes back with the item.
TEST_F(Archive, CarriesTheWorthAndStatus) {
    // Sofa has every field filled, among them a negative amount (-5 hundredths is -0.05),
    // quotation marks and a line break. Piano has one date alone, so its empty fields must come
    // back empty.
    WorthRow sofa{{80001, 501}};
    sofa.replacementCost = Amount::fromHundredths(129900);
    sofa.appraisedValue = Amount::fromHundredths(-5);
    sofa.appraisalDate = 81200;
    sofa.appraiser = "Hollis \"& Sons\"";
    sofa.warrantyEnds = 82000;
    sofa.status = ItemStatus::Stolen;
    sofa.statusDate = 81300;
    sofa.statusNote = "from the porch\nat night";
    sofa.lastSeen = 81290;
    WorthRow piano{{80002, 502}};
    piano.lastSeen = 81000;
    ItemRecord buffer;
    ItemFile file(buffer);
    file.setName("Home.trv");
    EXPECT_TRUE(succeeded(file.open()));
    ASSERT_TRUE(writeWorth(file.file(), sofa));
    ASSERT_TRUE(writeWorth(file.file(), piano));
    file.close();
    exportArchiveOf("Home.trv", "Home.zip");
    script().expectWindow("Converting File from .CSV");
    ASSERT_TRUE(succeeded(importArchive("Home.zip", "Again.trv")));
    file.setName("Again.trv");
    EXPECT_TRUE(succeeded(file.open()));
    // Comparing the whole list also shows that no row was made for Lamp, which had none.
    EXPECT_EQ(WorthBook::of(file.file()).rows(), (std::vector<WorthRow>{sofa, piano}));
}

TEST_F(Archive, AChangedDocumentIsToldAndNoArchiveWritten) {
    // The third document of Lamp. Its hash gives the place of the stored file, so the next line
    // changes the content while the recorded hash stays.
    const Document receipt = documentsOf("Home.trv")[2];
    writeFile(storedFileOf("Home.trv", receipt.hash), "PDF receipt, altered");
    script().expectWindow("Converting File");
    const Result outcome = exportArchive("Home.trv", "Home.zip");
    EXPECT_EQ(outcome.code(), ErrorCode::InvalidDataFile);
    // The result names the archive that could not be made; the document at fault is named in the
    // message.
    EXPECT_EQ(outcome.file(), QStringLiteral("Home.zip"));
    EXPECT_TRUE(outcome.message().contains("\"receipt.pdf\" has changed"))
        << outcome.message().toStdString();
    EXPECT_FALSE(QFile::exists("Home.zip"));
}

namespace {
// The entries of an archive, read whole, in order.
std::vector<std::pair<QString, QByteArray>> entriesOf(const QString& archive) {
    QFile in(archive);
    in.open(QIODevice::ReadOnly);
    StoredZipReader zip(in);
    EXPECT_EQ(zip.readDirectory(), QString());
    std::vector<std::pair<QString, QByteArray>> out;
    for (const auto& e : zip.entries()) {
        QByteArray bytes;
        // The reader hands the bytes over in pieces, so they are appended; returning true asks it
        // to go on.
        zip.read(e, [&](const char* data, qint64 n) {
            bytes.append(data, n);
            return true;
        });
        out.emplace_back(e.name, bytes);
    }
    return out;
}

// Writes the entries in the order given, with no check of names or repeats here, so that bad
// archives can be made. finish() writes the directory that a reader starts from.
void writeArchive(const QString& name, const std::vector<std::pair<QString, QByteArray>>& entries) {
    QFile out(name);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    StoredZipWriter zip(out);
    for (const auto& [entryName, bytes] : entries)
        ASSERT_TRUE(zip.addBytes(entryName, bytes));
    ASSERT_TRUE(zip.finish());
}

// The change is a plain function pointer, so the lambdas in the table may capture nothing and must
// return a QString exactly; that is why a literal such as "run.sh" is wrapped.
struct Tampering {
    const char* name;
    // Changes the entries; returns the entry the refusal must name.
    QString (*change)(std::vector<std::pair<QString, QByteArray>>& entries);
};

void PrintTo(const Tampering& t, std::ostream* os) {
    *os << t.name;
}

QString firstDocument(std::vector<std::pair<QString, QByteArray>>& entries) {
    // Two entries come before the documents, the second of them the manifest.
    return entries[2].first;
}

// Changes the first row of the manifest, entries[1]; the refusal names the manifest.
QString changeFirstRow(std::vector<std::pair<QString, QByteArray>>& entries,
                       const std::function<void(QJsonObject&)>& change) {
    // Qt's JSON getters return copies, so a change to the row reaches the archive only when row,
    // array and manifest are each put back and the text is written again.
    QJsonObject manifest = QJsonDocument::fromJson(entries[1].second).object();
    QJsonArray rows = manifest.value("documents").toArray();
    QJsonObject first = rows[0].toObject();
    change(first);
    rows[0] = first;
    manifest["documents"] = rows;
    entries[1].second = QJsonDocument(manifest).toJson();
    return entries[1].first;
}

const Tampering tamperings[] = {
    {"ManifestNulInAName",
     [](auto& entries) {
         return changeFirstRow(entries, [](QJsonObject& row) {
             // The name is joined from parts because text made from a literal would stop at the
             // NUL and leave just "lamp".
             row["name"] = QString("lamp") + QChar(0) + QString(".exe");
         });
     }},
    {"ManifestNumberAsText",
     [](auto& entries) {
         // The right value in the wrong type: text where a number belongs.
         return changeFirstRow(entries, [](QJsonObject& row) { row["itemcreateddate"] = "80000"; });
     }},
    {"ManifestFraction",
     [](auto& entries) {
         return changeFirstRow(entries, [](QJsonObject& row) { row["date"] = 1.5; });
     }},
    {"ManifestSizeOtherThanTheEntry",
     [](auto& entries) {
         // Here the refusal names the document rather than the manifest, so the hash is taken from
         // the row and the helper's return value is ignored.
         QString hash;
         changeFirstRow(entries, [&](QJsonObject& row) {
             row["size"] = row["size"].toInteger() + 1;
             hash = row["hash"].toString();
         });
         return "documents/" + hash;
     }},
    {"ManifestHouseholdNotText",
     [](auto& entries) {
         QJsonObject manifest = QJsonDocument::fromJson(entries[1].second).object();
         manifest["household"] = QJsonObject{{"owner", 5}};
         entries[1].second = QJsonDocument(manifest).toJson();
         return entries[1].first;
     }},
    {"ManifestStatusUnknown",
     [](auto& entries) {
         QJsonObject manifest = QJsonDocument::fromJson(entries[1].second).object();
         // The row has all its fields in their proper types, so the status is left as the one
         // reason to refuse it.
         QJsonObject worth{
             {"itemcreateddate", 80000}, {"itemcreatedtime", 0}, {"replacementcost", 0},
             {"appraisedvalue", 0},      {"appraisaldate", 0},   {"appraiser", ""},
             {"warrantyends", 0},        {"status", 8},          {"statusdate", 0},
             {"statusnote", ""},         {"lastseen", 0}};
         manifest["worth"] = QJsonArray{worth};
         entries[1].second = QJsonDocument(manifest).toJson();
         return entries[1].first;
     }},
    {"DocumentNotInTheManifest",
     [](auto& entries) {
         // The row goes but the document's entry stays, so the entry is one that the manifest does
         // not know.
         QJsonObject manifest = QJsonDocument::fromJson(entries[1].second).object();
         QJsonArray rows = manifest.value("documents").toArray();
         const QString hash = rows[0].toObject().value("hash").toString();
         rows.removeAt(0);
         manifest["documents"] = rows;
         entries[1].second = QJsonDocument(manifest).toJson();
         return "documents/" + hash;
     }},
    {"DocumentChanged",
     [](auto& entries) {
         // The entry keeps its name, while both the length and the content now differ from what
         // the manifest records.
         entries[2].second = "something else";
         return firstDocument(entries);
     }},
    {"NameEscaping",
     [](auto& entries) {
         // The returned name is the new one: the import must object to the path itself, not to the
         // absence of the old name.
         entries[2].first = "../../escaped";
         return entries[2].first;
     }},
    {"AbsoluteName",
     [](auto& entries) {
         entries[2].first = "/tmp/" + entries[2].first;
         return entries[2].first;
     }},
    {"UnknownEntry",
     [](auto& entries) {
         entries.emplace_back("run.sh", "echo hello");
         return QString("run.sh");
     }},
    {"DocumentLeftOut",
     [](auto& entries) {
         // Taken before the erase; afterwards the same index would give the next document.
         const QString gone = firstDocument(entries);
         entries.erase(entries.begin() + 2);
         return gone;
     }},
    {"DocumentTwice",
     [](auto& entries) {
         // The copy is identical, so nothing but the repeated name can be the reason.
         entries.push_back(entries[2]);
         return firstDocument(entries);
     }},
};

// Built on ConversionTest rather than Archive, so each case starts without Home.trv and makes a
// smaller one with a single item.
class TamperedArchive : public ConversionTest, public testing::WithParamInterface<Tampering> {};
} // namespace

// Nothing of a tampered archive is built, and the refusal names the entry.
TEST_P(TamperedArchive, IsRefusedNamingTheEntry) {
    std::vector<ItemRecord> items(1);
    items[0].title = "Lamp";
    items[0].createdDate = 80000;
    makeItemFile("Home.trv", items);
    writeFile("lamp.jpg", "JPEG lamp");
    writeFile("receipt.pdf", "PDF receipt");
    {
        // The inner scope closes the file before the export opens it by name.
        ItemRecord buffer;
        ItemFile file(buffer);
        file.setName("Home.trv");
        EXPECT_TRUE(succeeded(file.open()));
        ASSERT_EQ(Documents(file.file()).add({80000, 0}, {"lamp.jpg", "receipt.pdf"}), QString());
    }
    script().expectWindow("Converting File");
    ASSERT_TRUE(succeeded(exportArchive("Home.trv", "Home.zip")));
    auto entries = entriesOf("Home.zip");
    // The inventory, the manifest and two documents. The changes use the indexes 1 and 2, so this
    // must hold before one is applied.
    ASSERT_EQ(entries.size(), 4u);
    const QString named = GetParam().change(entries);
    // Packed by the same writer, so the checksums fit the altered bytes and the refusal has to
    // come from the checks on names and contents.
    writeArchive("Tampered.zip", entries);
    const Result outcome = importArchive("Tampered.zip", "Again.trv");
    EXPECT_EQ(outcome.code(), ErrorCode::InvalidDataFile);
    EXPECT_EQ(outcome.file(), QStringLiteral("Tampered.zip"));
    EXPECT_TRUE(outcome.message().contains(named)) << outcome.message().toStdString();
    // A refusal must come before anything is put in place, neither the item file nor its documents
    // folder.
    EXPECT_FALSE(QFile::exists("Again.trv"));
    EXPECT_FALSE(QFile::exists("Again.files"));
}

INSTANTIATE_TEST_SUITE_P(Tamperings, TamperedArchive, testing::ValuesIn(tamperings),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ArchiveZip, ACompressedEntryIsRefused) {
    writeArchive("Plain.zip", {{"inventory.csv", "x"}});
    QFile f("Plain.zip");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The method in the central directory: deflate.
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    // In a central directory record the method stands at offset 10, after the four-byte signature
    // and three two-byte fields. It is a little-endian pair whose high byte is 0 already, so one
    // byte is enough. The local header still says stored, so the refusal has to come from the
    // directory.
    bytes[central + 10] = 8;
    // Reading left the position at the end, where a write would append a second copy. The length
    // is unchanged, so writing from the start replaces the file exactly.
    f.seek(0);
    f.write(bytes);
    f.close();
    f.open(QIODevice::ReadOnly);
    StoredZipReader zip(f);
    EXPECT_TRUE(zip.readDirectory().contains("inventory.csv is compressed"));
}
