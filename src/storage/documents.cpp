/*
 * Keeps the rows that tie documents to items, together with the stored files those rows name.
 * Reading goes through select, which turns rows into Documents and takes an item file without the
 * table for one without documents. Changes go through inTransaction, which joins a transaction
 * already begun or runs its own. add stores the files before the rows that name them, and remove
 * leaves the file in place, which lets restore bring a document back by its row alone. Failures
 * travel up as text, empty for success.
 */
#include "documents.h"

#include "platform/errorstate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
// text is what the user sees, name what the rows hold. Changing a name would leave rows already
// stored unrecognized, and documentOf would show them as Other.
struct KindNames {
    DocumentKind kind;
    const char* text;
    const char* name;
};

// Other must stay last, since namesOf falls back on the last entry. documentKinds lists the kinds
// in this order.
const KindNames kindNames[] = {
    {DocumentKind::Photo, "Photo", "photo"},
    {DocumentKind::SerialPlate, "Serial Plate", "serial plate"},
    {DocumentKind::Receipt, "Receipt", "receipt"},
    {DocumentKind::Manual, "Manual", "manual"},
    {DocumentKind::Warranty, "Warranty", "warranty"},
    {DocumentKind::Appraisal, "Appraisal", "appraisal"},
    {DocumentKind::Other, "Other", "other"},
};

const KindNames& namesOf(DocumentKind kind) {
    for (const KindNames& k : kindNames)
        if (k.kind == kind)
            return k;
    return kindNames[std::size(kindNames) - 1];
}

Document documentOf(const DocumentRow& row) {
    // Filled by position, so the order here must follow the members of Document.
    Document d{row.id,   row.item,     row.hash, DocumentKind::Other, row.date,
               row.note, row.fileName, row.size, row.mainPhoto};
    // A kind this program does not know is shown as Other.
    if (!documentKindFromName(row.kind, d.kind))
        d.kind = DocumentKind::Other;
    return d;
}

// A kind that documentOf did not know goes back as "other", not by the name it was read with.
DocumentRow rowOf(const Document& d) {
    return {d.id,       d.item, d.hash,     documentKindName(d.kind), d.date, d.note,
            d.fileName, d.size, d.mainPhoto};
}
} // namespace

const std::vector<DocumentKind>& documentKinds() {
    static const std::vector<DocumentKind> kinds = [] {
        std::vector<DocumentKind> out;
        for (const KindNames& k : kindNames)
            out.push_back(k.kind);
        return out;
    }();
    return kinds;
}

QString documentKindText(DocumentKind kind) {
    return QString::fromLatin1(namesOf(kind).text);
}

QString documentKindName(DocumentKind kind) {
    return QString::fromLatin1(namesOf(kind).name);
}

// Compares exactly, capitals included: "photo" is found, "Photo" is not. kind stays as it was when
// nothing matches.
bool documentKindFromName(const QString& name, DocumentKind& kind) {
    for (const KindNames& k : kindNames)
        if (name == QLatin1String(k.name)) {
            kind = k.kind;
            return true;
        }
    return false;
}

// Goes by the last suffix alone, whatever its capitals, without opening the file: IMG_1.JPG is a
// Photo, while scan.pdf and a name without a suffix are Other.
DocumentKind guessedKindOf(const QString& fileName) {
    static const QStringList pictures{"jpg",  "jpeg", "png",  "gif", "bmp", "heic",
                                      "webp", "tif",  "tiff", "pcx", "ico"};
    return pictures.contains(QFileInfo(fileName).suffix().toLower()) ? DocumentKind::Photo
                                                                     : DocumentKind::Other;
}

// The moment of creation is all that ties documents to an item, so items created at the same
// moment share theirs; identityShared finds such items.
ItemIdentity identityOf(const ItemRecord& record) {
    return {record.createdDate, record.createdTime};
}

QString Documents::failureOfFile(bool writing) const {
    if (!file_.isOpen())
        return QStringLiteral("%1 is not open.").arg(QDir::toNativeSeparators(file_.name()));
    // Only writing needs the version that brought the documents table; an older file may still be
    // read, as one that has none.
    if (writing && file_.version() < documentsSchemaStep().version)
        return QStringLiteral("%1 is of an older version and was opened only for reading: "
                              "open it for writing to keep documents with its items.")
            .arg(QDir::toNativeSeparators(file_.name()));
    return {};
}

bool Documents::hasTable() const {
    return file_.isOpen() && file_.version() >= documentsSchemaStep().version;
}

// An empty reason stays empty, so callers can wrap a storage call directly and hand on what comes
// back.
QString Documents::storageFailure(const QString& reason) const {
    if (reason.isEmpty())
        return {};
    return QStringLiteral("The documents of %1 could not be read or written: %2. Check the "
                          "disk, then try again.")
        .arg(QDir::toNativeSeparators(file_.name()), reason);
}

QString Documents::transactionFailure(const Result& failure) const {
    return QStringLiteral("The documents of %1 could not be saved: %2. Check the disk, then "
                          "try again.")
        .arg(QDir::toNativeSeparators(file_.name()), failure.message());
}

// Runs change whole or not at all when the transaction is its own. Inside one begun elsewhere it
// neither commits nor rolls back: it returns the failure, and whoever began the transaction must
// roll it back. This lets callers group several of these methods into one step.
QString Documents::inTransaction(const std::function<QString()>& change) {
    if (QString failure = failureOfFile(true); !failure.isEmpty())
        return failure;
    const bool own = !file_.inTransaction();
    if (own) {
        if (const Result begun = file_.begin(); !begun)
            return transactionFailure(begun);
    }
    QString failure = change();
    if (!own)
        return failure;
    // After a failure, that failure is told rather than the rollback's.
    if (!failure.isEmpty()) {
        (void)file_.rollback();
        return failure;
    }
    if (const Result committed = file_.commit(); !committed) {
        failure = transactionFailure(committed);
        // Only a file still open after the failed commit is rolled back.
        if (file_.isOpen())
            (void)file_.rollback();
    }
    return failure;
}

// out is emptied first and filled only after the whole read has worked, so a failure never leaves
// part of a list behind.
QString Documents::select(const std::function<QString(std::vector<DocumentRow>&)>& read,
                          std::vector<Document>& out) {
    out.clear();
    if (QString failure = failureOfFile(false); !failure.isEmpty())
        return failure;
    if (!hasTable())
        return {};
    std::vector<DocumentRow> rows;
    if (const QString reason = read(rows); !reason.isEmpty())
        return storageFailure(reason);
    for (const DocumentRow& row : rows)
        out.push_back(documentOf(row));
    return {};
}

QString Documents::list(const ItemIdentity& item, std::vector<Document>& out) {
    return select([&](auto& rows) { return selectItemDocuments(file_, item, rows); }, out);
}

QString Documents::all(std::vector<Document>& out) {
    return select([&](auto& rows) { return selectAllDocuments(file_, rows); }, out);
}

QString Documents::insertRow(Document& d) {
    DocumentRow row = rowOf(d);
    if (const QString reason = insertDocument(file_, row); !reason.isEmpty())
        return storageFailure(reason);
    // rowOf made a copy, so the id the row holds after the insert has to be carried back to the
    // caller's document.
    d.id = row.id;
    return {};
}

QString Documents::clearMainPhoto(const ItemIdentity& item) {
    return storageFailure(unmarkMainPhotos(file_, item));
}

// Reads the item's documents to find repeats, stores each file, then inserts all new rows
// together. For an item without documents and the paths a.jpg, b.jpg with the same contents, and
// c.pdf, fresh ends up holding a.jpg as main photo and c.pdf, while progress hears 1, 2 and 3 of
// 3.
QString Documents::add(const ItemIdentity& item, const QStringList& paths,
                       std::vector<Document>* added, const Progress& progress) {
    if (added)
        added->clear();
    if (QString failure = failureOfFile(true); !failure.isEmpty())
        return failure;
    std::vector<Document> present;
    if (QString failure = list(item, present); !failure.isEmpty())
        return failure;
    bool hasMain = false;
    for (const Document& d : present)
        hasMain = hasMain || d.mainPhoto;
    // Every file is kept before any row names it: a failure leaves the item as it was.
    std::vector<Document> fresh;
    for (int i = 0; i < paths.size(); ++i) {
        const KeptFile kept = keepDocumentFile(file_.name(), paths[i]);
        // Files stored in earlier rounds stay in the folder with no new row naming them; adding
        // them again finds them there.
        if (!kept.failure.isEmpty())
            return kept.failure + QStringLiteral(" None of the files was added.");
        // The same contents are the same document, whatever the file is called. Both lists are
        // searched, as present does not hold what this call has gathered.
        const auto same = [&](const Document& d) { return d.hash == kept.hash; };
        if (std::none_of(present.begin(), present.end(), same) &&
            std::none_of(fresh.begin(), fresh.end(), same)) {
            Document d;
            d.item = item;
            d.hash = kept.hash;
            d.size = kept.size;
            d.fileName = QFileInfo(paths[i]).fileName();
            d.kind = guessedKindOf(d.fileName);
            // The item's first photo is its main photo until the user picks another.
            d.mainPhoto = !hasMain && d.kind == DocumentKind::Photo;
            hasMain = hasMain || d.mainPhoto;
            fresh.push_back(d);
        }
        if (progress)
            progress(i + 1, int(paths.size()));
    }
    const QString failure = inTransaction([&] {
        // Taken by reference, so that fresh carries the new ids when it is handed out through
        // added.
        for (Document& d : fresh)
            if (QString f = insertRow(d); !f.isEmpty())
                return f;
        return QString();
    });
    if (failure.isEmpty() && added)
        *added = fresh;
    return failure;
}

// Only the form of the hash is tested here, not whether its file is stored.
QString Documents::insert(Document& document) {
    if (!isDocumentHash(document.hash))
        return QStringLiteral("\"%1\" is no document's hash.").arg(document.hash);
    return inTransaction([&] {
        // The old mark goes first and in the same transaction, so that a rollback after a failed
        // insert brings the old main photo back.
        if (document.mainPhoto)
            if (QString f = clearMainPhoto(document.item); !f.isEmpty())
                return f;
        return insertRow(document);
    });
}

QString Documents::update(const Document& document) {
    return inTransaction(
        [&] { return storageFailure(updateDocumentDetails(file_, rowOf(document))); });
}

// The row is read before it is deleted, both to notice one already gone and to give the caller
// what restore needs.
QString Documents::remove(std::int64_t id, Document* removed) {
    std::vector<Document> found;
    if (QString failure =
            select([&](auto& rows) { return selectDocument(file_, id, rows); }, found);
        !failure.isEmpty())
        return failure;
    if (found.empty())
        return QStringLiteral("The document to remove is no longer in %1.")
            .arg(QDir::toNativeSeparators(file_.name()));
    const QString failure =
        inTransaction([&] { return storageFailure(deleteDocument(file_, id)); });
    if (failure.isEmpty() && removed)
        *removed = found.front();
    return failure;
}

// Works on a copy because insert sets the id of the document it is given. A document that was the
// main photo takes that mark back from a photo chosen since.
QString Documents::restore(const Document& removed) {
    Document again = removed;
    return insert(again);
}

QString Documents::setMainPhoto(const ItemIdentity& item, std::int64_t id) {
    return inTransaction([&] {
        if (QString f = clearMainPhoto(item); !f.isEmpty())
            return f;
        // An id of 0 stops after the clearing and leaves the item without a main photo.
        if (id == 0)
            return QString();
        return storageFailure(markMainPhoto(file_, item, id));
    });
}

bool Documents::identityShared(const ItemIdentity& item) {
    if (!file_.isOpen())
        return false;
    return liveItemsWithIdentity(file_, item) > 1;
}

// Reads the whole stored file to compare its hash; path is set only when that matched, and is
// empty after a failure.
QString Documents::verifiedPath(const Document& document, QString& path) {
    path.clear();
    if (QString failure = checkStoredFile(file_.name(), document); !failure.isEmpty())
        return failure;
    path = storedFileOf(file_.name(), document.hash);
    return {};
}

QString Documents::read(const Document& document, QByteArray& bytes) {
    bytes.clear();
    const QString path = storedFileOf(file_.name(), document.hash);
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Hashes the very bytes handed over, so a change to the file between a check and the read
    // cannot slip through. An empty document is whole when its hash is that of no bytes.
    const bool whole =
        file.error() == QFile::NoError &&
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) ==
            document.hash;
    if (whole)
        return {};
    bytes.clear();
    // checkStoredFile reads the file anew to name the cause. If it finds nothing wrong, the
    // trouble lay in the read itself, and the file's own error is told.
    const QString failure = checkStoredFile(file_.name(), document);
    return !failure.isEmpty()
               ? failure
               : QStringLiteral("The document \"%1\" could not be read from %2: %3. Try again.")
                     .arg(document.fileName, QDir::toNativeSeparators(path), file.errorString());
}

QString Documents::referencedHashes(QStringList& out) {
    out.clear();
    if (QString failure = failureOfFile(false); !failure.isEmpty())
        return failure;
    if (!hasTable())
        return {};
    return storageFailure(selectDocumentHashes(file_, out));
}

QString copyDocumentsTo(const QString& fromItemFile, const QString& toItemFile) {
    KeyedFile source(itemFileDeclaration());
    source.setName(fromItemFile);
    // Only the hashes are read: the copy of the item file checks its pages.
    if (const Result opened =
            source.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
        !opened)
        return QStringLiteral("The documents of %1 could not be read: %2.")
            .arg(QDir::toNativeSeparators(fromItemFile), opened.message());
    QStringList hashes;
    QString failure = Documents(source).referencedHashes(hashes);
    // Closed before the copying, which needs only the hashes and the two paths.
    source.close();
    // After the first failure, one from reading the hashes included, the remaining rounds do
    // nothing. Documents copied before it stay at the target.
    for (const QString& hash : hashes)
        if (failure.isEmpty())
            failure = copyStoredFile(fromItemFile, toItemFile, hash);
    return failure;
}
