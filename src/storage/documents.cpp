/*
 * Keeps the documents of items as rows in the item file's documents table, while the bytes lie in
 * a folder beside it under their hashes. A row is tied to its item by the item's created date and
 * time. Document rows are read through select(), which maps them with documentOf(); inserts,
 * updates and deletes run inside inTransaction(), which refuses a closed or older file and undoes
 * a failed change when it opened the transaction itself. Adding stores the files first and the
 * rows after. Functions that can fail return a message, empty on success, and nested steps pass
 * the first such message outward.
 */
#include "documents.h"

#include "platform/errorstate.h"
#include "platform/sqlitequery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
// text is for display; name goes into the kind column, so changing a name makes rows already
// stored under the old one read back as Other.
struct KindNames {
    DocumentKind kind;
    const char* text;
    const char* name;
};

// The order here is the order documentKinds() returns, and Other has to stay last because
// namesOf() falls back to the last entry.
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

// The order is a contract: documentOf() reads these by position from 0 and insertRow() binds them
// as ?1 to ?10, so a new column has to be added in all three places.
constexpr const char* columns =
    "id, itemcreateddate, itemcreatedtime, hash, kind, date, note, filename, size, mainphoto";

Document documentOf(const Query& q) {
    Document d;
    d.id = q.number(0);
    d.item = {std::int32_t(q.number(1)), std::int32_t(q.number(2))};
    d.hash = q.text(3);
    // A kind this program does not know is shown as Other.
    if (!documentKindFromName(q.text(4), d.kind))
        d.kind = DocumentKind::Other;
    d.date = std::int32_t(q.number(5));
    d.note = q.text(6);
    d.fileName = q.text(7);
    d.size = q.number(8);
    d.mainPhoto = q.number(9) != 0;
    return d;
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

bool documentKindFromName(const QString& name, DocumentKind& kind) {
    for (const KindNames& k : kindNames)
        if (name == QLatin1String(k.name)) {
            kind = k.kind;
            return true;
        }
    return false;
}

// Goes by the last suffix, in either case: "IMG.JPG" gives Photo, "scan.jpg.pdf" gives Other, and
// so does a name without a suffix.
DocumentKind guessedKindOf(const QString& fileName) {
    static const QStringList pictures{"jpg",  "jpeg", "png",  "gif", "bmp", "heic",
                                      "webp", "tif",  "tiff", "pcx", "ico"};
    return pictures.contains(QFileInfo(fileName).suffix().toLower()) ? DocumentKind::Photo
                                                                     : DocumentKind::Other;
}

ItemIdentity identityOf(const ItemRecord& record) {
    return {record.CREATEDDATE, record.CREATEDTIME};
}

// Reading an older file passes here, and select() and referencedHashes() then use hasTable() to
// answer with no documents; writing to it is a failure.
QString Documents::failureOfFile(bool writing) const {
    if (!file_.isOpen())
        return QStringLiteral("%1 is not open.").arg(QDir::toNativeSeparators(file_.name()));
    if (writing && file_.version() < documentsSchemaStep().version)
        return QStringLiteral("%1 is of an older version and was opened only for reading: "
                              "open it for writing to keep documents with its items.")
            .arg(QDir::toNativeSeparators(file_.name()));
    return {};
}

bool Documents::hasTable() const {
    return file_.isOpen() && file_.version() >= documentsSchemaStep().version;
}

QString Documents::storageFailure(const QString& reason) const {
    return QStringLiteral("The documents of %1 could not be read or written: %2. Check the "
                          "disk, then try again.")
        .arg(QDir::toNativeSeparators(file_.name()), reason);
}

QString Documents::transactionFailure() const {
    return QStringLiteral("The documents of %1 could not be saved: %2. Check the disk, then "
                          "try again.")
        .arg(QDir::toNativeSeparators(file_.name()), errorTextWithReason());
}

QString Documents::inTransaction(const std::function<QString()>& change) {
    if (QString failure = failureOfFile(true); !failure.isEmpty())
        return failure;
    // Only the call that opens the transaction ends it. A nested call hands its failure back
    // without a rollback, so the caller that began the transaction has to undo the whole.
    const bool own = !file_.inTransaction();
    if (own) {
        file_.begin();
        if (errorCode() != ErrorCode::None)
            return transactionFailure();
    }
    QString failure = change();
    if (!own)
        return failure;
    if (!failure.isEmpty()) {
        file_.rollback();
        return failure;
    }
    file_.commit();
    if (errorCode() != ErrorCode::None) {
        // The message is built before the rollback, since it is taken from the shared error state,
        // which the rollback may change.
        failure = transactionFailure();
        if (file_.isOpen())
            file_.rollback();
    }
    return failure;
}

// where is put into the SQL as it stands, so callers pass fixed text and hand values over through
// bind. On failure out is empty, not partly filled.
QString Documents::select(const QString& where, const std::function<void(Query&)>& bind,
                          std::vector<Document>& out) {
    out.clear();
    if (QString failure = failureOfFile(false); !failure.isEmpty())
        return failure;
    if (!hasTable())
        return {};
    // Kept prepared: the shown item's documents are looked up on every move in the list.
    Query* q = file_.keptStatement(
        QStringLiteral("SELECT %1 FROM documents %2").arg(QLatin1String(columns), where));
    if (!q)
        return storageFailure(errorTextWithReason());
    if (bind)
        bind(*q);
    while (q->step())
        out.push_back(documentOf(*q));
    // step() returns false both at the end and on an error; finished() tells them apart. The
    // reason is copied before rewind(), and the rewind comes on both paths because the kept
    // statement outlives this call.
    const bool finished = q->finished();
    const QString reason = finished ? QString() : q->rcText();
    q->rewind();
    if (!finished) {
        out.clear();
        return storageFailure(reason);
    }
    return {};
}

QString Documents::list(const ItemIdentity& item, std::vector<Document>& out) {
    return select(
        QStringLiteral("WHERE itemcreateddate = ?1 AND itemcreatedtime = ?2 "
                       "ORDER BY id"),
        [&](Query& q) {
            q.bind(1, item.createdDate);
            q.bind(2, item.createdTime);
        },
        out);
}

QString Documents::all(std::vector<Document>& out) {
    return select(QStringLiteral("ORDER BY itemcreateddate, itemcreatedtime, id"), {}, out);
}

QString Documents::insertRow(Document& d) {
    Query q(file_.handle(),
            QStringLiteral("INSERT INTO documents (%1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                           "?9, ?10) RETURNING id")
                .arg(QLatin1String(columns)));
    // An id of 0 leaves ?1 unbound, thus NULL, and SQLite picks the id; a set id, as in restore(),
    // is stored as given and the insert fails if a row has it already.
    if (d.id != 0)
        q.bind(1, d.id);
    q.bind(2, d.item.createdDate);
    q.bind(3, d.item.createdTime);
    q.bindText(4, d.hash.toUtf8());
    q.bindText(5, documentKindName(d.kind).toUtf8());
    q.bind(6, d.date);
    q.bindText(7, d.note.toUtf8());
    q.bindText(8, d.fileName.toUtf8());
    q.bind(9, d.size);
    q.bind(10, d.mainPhoto ? 1 : 0);
    // RETURNING makes the insert yield one row, so here a row means success, unlike in run(), and
    // it carries the id back into d.
    if (!q.step())
        return storageFailure(q.rcText());
    d.id = q.number(0);
    return {};
}

// For statements that return no rows: one step carries them out. A WHERE that matches no row still
// counts as success.
QString Documents::run(const QString& sql, const std::function<void(Query&)>& bind) {
    Query q(file_.handle(), sql);
    bind(q);
    q.step();
    return q.finished() ? QString() : storageFailure(q.rcText());
}

QString Documents::clearMainPhoto(const ItemIdentity& item) {
    return run(QStringLiteral("UPDATE documents SET mainphoto = 0 WHERE itemcreateddate = ?1 "
                              "AND itemcreatedtime = ?2"),
               [&](Query& q) {
                   q.bind(1, item.createdDate);
                   q.bind(2, item.createdTime);
               });
}

QString Documents::add(const ItemIdentity& item, const QStringList& paths,
                       std::vector<Document>* added, const Progress& progress) {
    if (added)
        added->clear();
    if (QString failure = failureOfFile(true); !failure.isEmpty())
        return failure;
    std::vector<Document> present;
    if (QString failure = list(item, present); !failure.isEmpty())
        return failure;
    // Also counts a photo chosen in the loop below, so that one call marks at most one: adding
    // a.jpg and b.jpg to an item without a main photo marks only a.jpg.
    bool hasMain = false;
    for (const Document& d : present)
        hasMain = hasMain || d.mainPhoto;
    // Every file is kept before any row names it: a failure leaves the item as it was.
    std::vector<Document> fresh;
    for (int i = 0; i < paths.size(); ++i) {
        const KeptFile kept = keepDocumentFile(file_.name(), paths[i]);
        if (!kept.failure.isEmpty())
            return kept.failure + QStringLiteral(" None of the files was added.");
        // Compared by contents, not by name, against the item's rows and the files taken earlier
        // in this call, so the same picture passed under two names gives one row.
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
        // Taken by reference: insertRow() writes each new id into fresh, which added then receives
        // with its ids once the transaction has succeeded.
        for (Document& d : fresh)
            if (QString f = insertRow(d); !f.isEmpty())
                return f;
        return QString();
    });
    if (failure.isEmpty() && added)
        *added = fresh;
    return failure;
}

QString Documents::insert(Document& document) {
    if (!isDocumentHash(document.hash))
        return QStringLiteral("\"%1\" is no document's hash.").arg(document.hash);
    return inTransaction([&] {
        if (document.mainPhoto)
            if (QString f = clearMainPhoto(document.item); !f.isEmpty())
                return f;
        return insertRow(document);
    });
}

QString Documents::update(const Document& document) {
    return inTransaction([&] {
        return run(QStringLiteral("UPDATE documents SET kind = ?1, date = ?2, note = ?3 WHERE "
                                  "id = ?4"),
                   [&](Query& q) {
                       q.bindText(1, documentKindName(document.kind).toUtf8());
                       q.bind(2, document.date);
                       q.bindText(3, document.note.toUtf8());
                       q.bind(4, document.id);
                   });
    });
}

QString Documents::remove(std::int64_t id, Document* removed) {
    std::vector<Document> found;
    // The row is read before the delete because removed needs it whole, and so that an unknown id
    // is reported instead of passing as a delete of nothing.
    if (QString failure = select(
            QStringLiteral("WHERE id = ?1"), [&](Query& q) { q.bind(1, id); }, found);
        !failure.isEmpty())
        return failure;
    if (found.empty())
        return QStringLiteral("The document to remove is no longer in %1.")
            .arg(QDir::toNativeSeparators(file_.name()));
    const QString failure = inTransaction([&] {
        return run(QStringLiteral("DELETE FROM documents WHERE id = ?1"),
                   [&](Query& q) { q.bind(1, id); });
    });
    if (failure.isEmpty() && removed)
        *removed = found.front();
    return failure;
}

// The copy still carries its old id, so the row returns to its former place in lists ordered by
// id. Its main mark comes back too: if photo 7 was main and 9 was marked after its removal,
// restoring 7 clears 9.
QString Documents::restore(const Document& removed) {
    Document again = removed;
    return insert(again);
}

QString Documents::setMainPhoto(const ItemIdentity& item, std::int64_t id) {
    return inTransaction([&] {
        if (QString f = clearMainPhoto(item); !f.isEmpty())
            return f;
        if (id == 0)
            return QString();
        // The stamps in the WHERE keep a document of another item from being marked; with such an
        // id this item is left without a main photo.
        return run(QStringLiteral("UPDATE documents SET mainphoto = 1 WHERE id = ?1 AND "
                                  "itemcreateddate = ?2 AND itemcreatedtime = ?3"),
                   [&](Query& q) {
                       q.bind(1, id);
                       q.bind(2, item.createdDate);
                       q.bind(3, item.createdTime);
                   });
    });
}

bool Documents::identityShared(const ItemIdentity& item) {
    if (!file_.isOpen())
        return false;
    Query q(file_.handle(), QStringLiteral("SELECT count(*) FROM item WHERE deleted = 0 AND "
                                           "createddate = ?1 AND createdtime = ?2"));
    q.bind(1, item.createdDate);
    q.bind(2, item.createdTime);
    // The item itself is counted, so sharing starts at two. A failed query also gives false.
    return q.step() && q.number(0) > 1;
}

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
    // The hash is taken over the very bytes returned, so what the caller gets is what was checked,
    // with no second read in between.
    const bool whole =
        file.error() == QFile::NoError &&
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) ==
            document.hash;
    if (whole)
        return {};
    bytes.clear();
    // Runs to find the precise reason; if the stored file passes now, as after a brief read error,
    // the general message is used.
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
    Query q(file_.handle(), QStringLiteral("SELECT DISTINCT hash FROM documents ORDER BY hash"));
    while (q.step())
        out << q.text(0);
    if (!q.finished()) {
        out.clear();
        return storageFailure(q.rcText());
    }
    return {};
}

QString copyDocumentsTo(const QString& fromItemFile, const QString& toItemFile) {
    KeyedFile source(itemFileDeclaration());
    source.setName(fromItemFile);
    // Only the hashes are read: the copy of the item file checks its pages.
    source.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
    if (errorCode() != ErrorCode::None)
        return QStringLiteral("The documents of %1 could not be read: %2.")
            .arg(QDir::toNativeSeparators(fromItemFile), errorTextWithReason());
    QStringList hashes;
    QString failure = Documents(source).referencedHashes(hashes);
    // The source can be closed before copying, as copyStoredFile() works from the file names. If
    // reading the hashes failed the list is empty, and after the first failed copy the loop skips
    // the rest.
    source.close();
    for (const QString& hash : hashes)
        if (failure.isEmpty())
            failure = copyStoredFile(fromItemFile, toItemFile, hash);
    return failure;
}
