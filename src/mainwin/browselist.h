#pragma once

#include <QStringList>
#include <QTableView>
#include <functional>

// The browse list: one column of rows of one height. A table view keeps its rows as
// fixed sections, so a list of many items changes without laying out every row again.
class BrowseList : public QTableView {
public:
    explicit BrowseList(QWidget* parent);
    // Pictures dropped on the list go to take; any other drop goes on to the window.
    void takePhotoDrops(std::function<void(const QStringList&)> take);

protected:
    // Home and End go to the first and the last row, as in any list.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // Ctrl+A is the window's Save As, never the list's own choice of every row.
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<void(const QStringList&)> takePhotos_;
};
