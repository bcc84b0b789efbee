#pragma once

#include "itemidentity.h"
#include "platform/keyedfile.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The item file's documents table: which item each kept file belongs to and what it is.
// Each function returns the storage engine's words for a failure, empty when it went well.

// What the item file's second version adds: the documents table and its index.
SchemaStep documentsSchemaStep();

// A document as the table holds it.
struct DocumentRow {
    std::int64_t id = 0; // 0 on insert: the table gives the next one
    ItemIdentity item;
    QString hash;
    QString kind; // the kind's stored name
    std::int32_t date = 0;
    QString note;
    QString fileName;
    std::int64_t size = 0;
    bool mainPhoto = false;
};

// The item's documents in the order they were added.
QString selectItemDocuments(KeyedFile& file, ItemIdentity item, std::vector<DocumentRow>& out);
// Every document, by item and then in the order they were added.
QString selectAllDocuments(KeyedFile& file, std::vector<DocumentRow>& out);
// The document of the id, none when there is no such.
QString selectDocument(KeyedFile& file, std::int64_t id, std::vector<DocumentRow>& out);
// The hashes the documents name, each once, in order.
QString selectDocumentHashes(KeyedFile& file, QStringList& out);
// Adds the row, its id the one given or, for 0, the next; row.id gets the id it took.
QString insertDocument(KeyedFile& file, DocumentRow& row);
QString updateDocumentDetails(KeyedFile& file, const DocumentRow& row); // kind, date, note
QString deleteDocument(KeyedFile& file, std::int64_t id);
// Takes the mark of main photo off all the item's documents, or puts it on one of them.
QString unmarkMainPhotos(KeyedFile& file, ItemIdentity item);
QString markMainPhoto(KeyedFile& file, ItemIdentity item, std::int64_t id);
// How many live item rows carry the stamps; 0 when they could not be counted.
std::int64_t liveItemsWithIdentity(KeyedFile& file, ItemIdentity item);
