/*
 * Reads and writes the documents table of the item file, one SQL statement to a call and with no
 * transaction of its own. Reads of whole rows go through select, which keeps its statements
 * prepared and builds each DocumentRow with rowOf; updates and deletes go through run. Success is
 * mostly judged by whether the statement ran to its end, and a failed read of a list leaves that
 * list empty.
 */
#include "documentstable.h"

#include "storeparts.h"

#include "platform/errorstate.h"

#include <functional>

namespace {
// The order matters in three places: rowOf reads these by place from 0, and insertDocument binds
// them by place from 1, so hash is column 3 when read and parameter 4 when written.
constexpr const char* columns =
    "id, itemcreateddate, itemcreatedtime, hash, kind, date, note, filename, size, mainphoto";

DocumentRow rowOf(const Query& q) {
    DocumentRow d;
    d.id = q.number(0);
    d.item = {std::int32_t(q.number(1)), std::int32_t(q.number(2))};
    d.hash = q.text(3);
    d.kind = q.text(4);
    d.date = std::int32_t(q.number(5));
    d.note = q.text(6);
    d.fileName = q.text(7);
    d.size = q.number(8);
    d.mainPhoto = q.number(9) != 0;
    return d;
}

QString select(KeyedFile& file, const QString& where, const std::function<void(Query&)>& bind,
               std::vector<DocumentRow>& out) {
    // Cleared before the statement is asked for, so that the early return below leaves no rows of
    // an earlier call.
    out.clear();
    // Kept prepared: the shown item's documents are looked up on every move in the list.
    Query* q = DriverConnection::keptStatement(
        file, QStringLiteral("SELECT %1 FROM documents %2").arg(QLatin1String(columns), where));
    if (!q)
        return errorTextWithReason();
    if (bind)
        bind(*q);
    while (q->step())
        out.push_back(rowOf(*q));
    // The outcome and its reason are taken before the rewind. The rewind readies the kept
    // statement for the next caller, as SQLite refuses new values for a statement that has been
    // stepped and not reset.
    const bool finished = q->finished();
    const QString reason = finished ? QString() : q->rcText();
    q->rewind();
    // Rows read before a failure are dropped, so that part of a list is not taken for the whole.
    if (!finished)
        out.clear();
    return reason;
}

// For statements that give no rows: step is false whether they worked or not, so finished decides.
// An update or delete that matches no row counts as success. Unlike in select, bind is called
// unchecked and must not be empty.
QString run(KeyedFile& file, const QString& sql, const std::function<void(Query&)>& bind) {
    Query q(DriverConnection::of(file), sql);
    bind(q);
    q.step();
    return q.finished() ? QString() : q.rcText();
}
} // namespace

SchemaStep documentsSchemaStep() {
    // Each item's documents, by the created stamps every version of the item carries, so
    // that they stay with it through its edits, Save As and the archive.
    return {2,
            {QStringLiteral("CREATE TABLE documents ("
                            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "itemcreateddate INTEGER NOT NULL, "
                            "itemcreatedtime INTEGER NOT NULL, "
                            "hash TEXT NOT NULL, "
                            "kind TEXT NOT NULL, "
                            "date INTEGER NOT NULL DEFAULT 0, "
                            "note TEXT NOT NULL DEFAULT '', "
                            "filename TEXT NOT NULL DEFAULT '', "
                            "size INTEGER NOT NULL, "
                            "mainphoto INTEGER NOT NULL DEFAULT 0)"),
             QStringLiteral("CREATE INDEX documentsitemkey ON documents(itemcreateddate, "
                            "itemcreatedtime)")}};
}

QString selectItemDocuments(KeyedFile& file, ItemIdentity item, std::vector<DocumentRow>& out) {
    return select(
        file,
        QStringLiteral("WHERE itemcreateddate = ?1 AND itemcreatedtime = ?2 "
                       "ORDER BY id"),
        [&](Query& q) {
            q.bind(1, item.createdDate);
            q.bind(2, item.createdTime);
        },
        out);
}

QString selectAllDocuments(KeyedFile& file, std::vector<DocumentRow>& out) {
    return select(file, QStringLiteral("ORDER BY itemcreateddate, itemcreatedtime, id"), {}, out);
}

// An unknown id is no failure: the reason is empty and so is out, so the caller has to look at
// both.
QString selectDocument(KeyedFile& file, std::int64_t id, std::vector<DocumentRow>& out) {
    return select(
        file, QStringLiteral("WHERE id = ?1"), [&](Query& q) { q.bind(1, id); }, out);
}

QString selectDocumentHashes(KeyedFile& file, QStringList& out) {
    out.clear();
    Query q(DriverConnection::of(file),
            QStringLiteral("SELECT DISTINCT hash FROM documents ORDER BY hash"));
    while (q.step())
        out << q.text(0);
    if (!q.finished()) {
        out.clear();
        return q.rcText();
    }
    return {};
}

QString insertDocument(KeyedFile& file, DocumentRow& d) {
    Query q(DriverConnection::of(file),
            QStringLiteral("INSERT INTO documents (%1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                           "?9, ?10) RETURNING id")
                .arg(QLatin1String(columns)));
    // Left unbound, ?1 is NULL, for which SQLite gives an INTEGER PRIMARY KEY the next id. With
    // AUTOINCREMENT that is above every id the table has held, so the id of a deleted document is
    // not given out again.
    if (d.id != 0)
        q.bind(1, d.id);
    q.bind(2, d.item.createdDate);
    q.bind(3, d.item.createdTime);
    q.bindText(4, d.hash.toUtf8());
    q.bindText(5, d.kind.toUtf8());
    q.bind(6, d.date);
    q.bindText(7, d.note.toUtf8());
    q.bindText(8, d.fileName.toUtf8());
    q.bind(9, d.size);
    q.bind(10, d.mainPhoto ? 1 : 0);
    // RETURNING makes a good insert yield one row, so here a step without a row is the failure.
    // SQLite has made the insert by the time that row comes.
    if (!q.step())
        return q.rcText();
    d.id = q.number(0);
    return {};
}

QString updateDocumentDetails(KeyedFile& file, const DocumentRow& row) {
    return run(file,
               QStringLiteral("UPDATE documents SET kind = ?1, date = ?2, note = ?3 WHERE "
                              "id = ?4"),
               [&](Query& q) {
                   q.bindText(1, row.kind.toUtf8());
                   q.bind(2, row.date);
                   q.bindText(3, row.note.toUtf8());
                   q.bind(4, row.id);
               });
}

QString deleteDocument(KeyedFile& file, std::int64_t id) {
    return run(file, QStringLiteral("DELETE FROM documents WHERE id = ?1"),
               [&](Query& q) { q.bind(1, id); });
}

QString unmarkMainPhotos(KeyedFile& file, ItemIdentity item) {
    return run(file,
               QStringLiteral("UPDATE documents SET mainphoto = 0 WHERE itemcreateddate = ?1 "
                              "AND itemcreatedtime = ?2"),
               [&](Query& q) {
                   q.bind(1, item.createdDate);
                   q.bind(2, item.createdTime);
               });
}

// Leaves the item's other marks alone, so unmarkMainPhotos has to run first where just one main
// photo is wanted. The stamps in the condition keep another item's document from being marked;
// such a call changes nothing and still returns empty.
QString markMainPhoto(KeyedFile& file, ItemIdentity item, std::int64_t id) {
    return run(file,
               QStringLiteral("UPDATE documents SET mainphoto = 1 WHERE id = ?1 AND "
                              "itemcreateddate = ?2 AND itemcreatedtime = ?3"),
               [&](Query& q) {
                   q.bind(1, id);
                   q.bind(2, item.createdDate);
                   q.bind(3, item.createdTime);
               });
}

// Counts rows, not documents. As a failed count gives 0 too, 0 alone does not prove that no live
// row is left.
std::int64_t liveItemsWithIdentity(KeyedFile& file, ItemIdentity item) {
    Query q(DriverConnection::of(file),
            QStringLiteral("SELECT count(*) FROM item WHERE deleted = 0 AND "
                           "createddate = ?1 AND createdtime = ?2"));
    q.bind(1, item.createdDate);
    q.bind(2, item.createdTime);
    return q.step() ? q.number(0) : 0;
}
