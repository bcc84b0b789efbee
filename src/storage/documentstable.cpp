#include "documents.h"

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
