#pragma once

#include "itemrecord.h"
#include "platform/keyedfile.h"
#include "platform/store/documentstable.h"
#include "platform/store/itemidentity.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// The photos and papers of the items: each file is kept once, under its SHA-256 in hex, in
// the folder beside the item file (`Garage.files/` for `Garage.trv`); the item file's
// documents table says whose it is and what it is. Every function that fails returns what
// went wrong, naming the file, and what to do; an empty text means it went well.

enum class DocumentKind { Photo, SerialPlate, Receipt, Manual, Warranty, Appraisal, Other };
// Every kind in the order the program offers them.
const std::vector<DocumentKind>& documentKinds();
// The kind as the program shows it: "Photo", "Serial Plate", ...
QString documentKindText(DocumentKind kind);
// The kind as files and archives store it: "photo", "serial plate", ...; false when the
// text names none.
QString documentKindName(DocumentKind kind);
bool documentKindFromName(const QString& name, DocumentKind& kind);
// Photo for a file whose name says it is a picture, else Other.
DocumentKind guessedKindOf(const QString& fileName);

// The item a document belongs to.
ItemIdentity identityOf(const ItemRecord& record);

struct Document {
    std::int64_t id = 0;
    ItemIdentity item;
    QString hash; // SHA-256 of the bytes, 64 lower-case hex digits
    DocumentKind kind = DocumentKind::Other;
    std::int32_t date = 0; // standard day number; 0 is no date
    QString note;
    QString fileName; // the name the user's file had: shown, never used as a path
    std::int64_t size = 0;
    bool mainPhoto = false;
    bool operator==(const Document&) const = default;
};

// The largest document taken in: larger files are refused, told.
constexpr std::int64_t largestDocumentBytes = 200LL * 1024 * 1024;

// The folder of the documents of an item file, beside it.
QString documentFolderOf(const QString& itemFileName);
// Where the document of a hash is kept for an item file (whether or not it is there).
QString storedFileOf(const QString& itemFileName, const QString& hash);
bool isDocumentHash(const QString& text);
// The SHA-256 in hex of a regular file of at most the largest document's size; empty when
// it cannot be read whole.
QString hashOfFile(const QString& path);

// Copies a file into the documents folder of an item file under its hash, written beside,
// synced and renamed; a file already kept whole there is not written again. Streams in
// chunks: memory does not grow with the file. onBytes, when given, hears the bytes read.
struct KeptFile {
    QString hash;
    std::int64_t size = 0;
    QString failure;
};
KeptFile keepDocumentFile(const QString& itemFileName, const QString& source,
                          const std::function<void(std::int64_t bytes)>& onBytes = {});
// Copies the document of a hash from one item file's folder to another's, checking it.
QString copyStoredFile(const QString& fromItemFile, const QString& toItemFile, const QString& hash);
// Copies every document an item file names into the folder of another, each checked; the
// item file itself is not copied.
QString copyDocumentsTo(const QString& fromItemFile, const QString& toItemFile);
// Whether the kept file of a document is there and holds what was added.
QString checkStoredFile(const QString& itemFileName, const Document& document);

// The documents of an open item file. A file of the first version, opened read-only, has
// none; writing to it is refused.
class Documents {
public:
    explicit Documents(KeyedFile& itemFile) : file_(itemFile) {}

    // Adds the files to the item's documents, all of them or, on a failure, none: each is
    // kept once however often it is added, and a file the item has already is not added
    // again. Kinds are guessed from the names; progress hears each file done.
    using Progress = std::function<void(int done, int total)>;
    QString add(const ItemIdentity& item, const QStringList& paths,
                std::vector<Document>* added = nullptr, const Progress& progress = {});
    // Adds a document whose file is kept already (the archive and undo bring such).
    QString insert(Document& document);
    // The item's documents in the order they were added.
    QString list(const ItemIdentity& item, std::vector<Document>& out);
    // Every document of the file, by item and then in the order they were added.
    QString all(std::vector<Document>& out);
    // Changes the kind, date and note of a document.
    QString update(const Document& document);
    // Removes a document; removed gets it as it was, for restore() to undo the removal.
    // The kept file stays: an undo and the backups may need it.
    QString remove(std::int64_t id, Document* removed = nullptr);
    QString restore(const Document& removed);
    // Whether another live item carries the same created stamps, as items imported
    // without them do: such an item needs stamps of its own before it takes documents.
    bool identityShared(const ItemIdentity& item);
    // Makes the document the item's one main photo; id 0 leaves the item without one.
    QString setMainPhoto(const ItemIdentity& item, std::int64_t id);

    // The bytes of a document, or the path of its kept file, once its hash is checked: a
    // missing or changed file is a failure naming it.
    QString read(const Document& document, QByteArray& bytes);
    QString verifiedPath(const Document& document, QString& path);
    // The hashes the file's documents name, each once.
    QString referencedHashes(QStringList& out);

private:
    QString failureOfFile(bool writing) const;
    bool hasTable() const;
    // What a failure of the table's store, in the engine's words, tells; empty for none.
    QString storageFailure(const QString& reason) const;
    QString transactionFailure(const Result& failure) const;
    // Runs the change in a transaction of its own unless one is open already.
    QString inTransaction(const std::function<QString()>& change);
    // The documents of the rows read gives, none from a file without the table.
    QString select(const std::function<QString(std::vector<DocumentRow>&)>& read,
                   std::vector<Document>& out);
    QString insertRow(Document& document);
    QString clearMainPhoto(const ItemIdentity& item);
    KeyedFile& file_;
};
