/*
 * Looks the name up in SQLite's schema table; count(*) yields a row even for none, so no row means
 * failure.
 */
#include "storeparts.h"

std::optional<bool> holdsTable(const KeyedFile& file, const char* table) {
    Query query(DriverConnection::of(file), QStringLiteral("SELECT count(*) FROM sqlite_master "
                                                           "WHERE type = 'table' AND name = ?"));
    query.bindText(1, QByteArray(table));
    if (!query.step())
        return std::nullopt;
    return query.number(0) != 0;
}
