// The start-up's anchor: a Qt program that only reads the first 100 titles of an item file
// in the list's order through SQLite and shows them in a list window.
// Usage: trovella-bare ITEMFILE
#include <QApplication>
#include <QListView>
#include <QStringListModel>

#include <cstdio>
#include <sqlite3.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: trovella-bare ITEMFILE\n");
        return 2;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* titles = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT title FROM item WHERE title <> '' AND deleted = 0 "
                           "ORDER BY title COLLATE NOCASE, category COLLATE NOCASE, "
                           "artist COLLATE NOCASE LIMIT 100",
                           -1, &titles, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", argv[1], sqlite3_errmsg(db));
        return 1;
    }
    QStringList rows;
    while (sqlite3_step(titles) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(titles, 0)));
    sqlite3_finalize(titles);
    sqlite3_close(db);
    QStringListModel model(rows);
    QListView list;
    list.setModel(&model);
    list.resize(1024, 768);
    list.show();
    return app.exec();
}
