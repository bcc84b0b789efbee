/*
 * Sets up a table view to look and act like a plain list, and accepts dropped pictures once
 * takePhotoDrops has been given a receiver. The drag events and the drop itself all ask
 * droppedPictures, so the list takes the same files it showed it would take.
 */
#include "browselist.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>

namespace {
// The dropped files when every one is a picture, judged by its first bytes; else none.
QStringList droppedPictures(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        // One unfit entry refuses the whole drop, so no part of a mixed drop is taken. An address
        // that is not a local file gives an empty path.
        if (path.isEmpty() || !QFileInfo(path).isFile() ||
            QImageReader::imageFormat(path).isEmpty())
            return {};
        paths << path;
    }
    return paths;
}
} // namespace

BrowseList::BrowseList(QWidget* parent) : QTableView(parent) {
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum could otherwise make rows taller than the font height set below.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height());
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Ctrl+click, Shift+click and Shift+arrows choose many; a click still chooses one.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void BrowseList::takePhotoDrops(std::function<void(const QStringList&)> take) {
    takePhotos_ = std::move(take);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void BrowseList::dragEnterEvent(QDragEnterEvent* event) {
    if (takePhotos_ && !droppedPictures(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void BrowseList::dragMoveEvent(QDragMoveEvent* event) {
    if (takePhotos_ && !droppedPictures(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void BrowseList::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedPictures(event->mimeData());
    if (!takePhotos_ || paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    takePhotos_(paths);
}

QModelIndex BrowseList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // In a table, Home and End alone move along the row; with Ctrl they reach the first and last
    // rows.
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

void BrowseList::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        // An ignored key event goes on to the parent widget, while the base class would select
        // every row.
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}
