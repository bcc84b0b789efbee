#pragma once

#include "browsequeues.h"
#include "goneitems.h"

#include <QAbstractListModel>

// The browse list's rows: one per entry of the active queue, showing its sort text.
class BrowseModel : public QAbstractListModel {
public:
    explicit BrowseModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void show(const Queue<BrowseEntry>* queue, SortField field);
    // The items gone, whose rows are greyed while they are shown.
    void setGone(const GoneItems* gone) { gone_ = gone; }
    // The queue changed under the model.
    void refresh();
    // change() puts one entry into queue at position, or takes the entry there away; the
    // rows after it move, the rest of the list stays as it is.
    template <typename Change>
    void insertEntry(const Queue<BrowseEntry>& queue, long position, Change change);
    template <typename Change>
    void removeEntry(const Queue<BrowseEntry>& queue, long position, Change change);
    // change() rewrites the entry at position; only its row is drawn again, and only if the
    // text it shows changed.
    template <typename Change>
    void replaceEntry(const Queue<BrowseEntry>& queue, long position, Change change);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const Queue<BrowseEntry>* queue_ = nullptr;
    SortField field_ = SortField::TitleKey;
    const GoneItems* gone_ = nullptr;
};

template <typename Change>
void BrowseModel::insertEntry(const Queue<BrowseEntry>& queue, long position, Change change) {
    if (&queue != queue_) {
        change();
        return;
    }
    beginInsertRows({}, int(position - 1), int(position - 1));
    change();
    endInsertRows();
}

template <typename Change>
void BrowseModel::removeEntry(const Queue<BrowseEntry>& queue, long position, Change change) {
    if (&queue != queue_) {
        change();
        return;
    }
    beginRemoveRows({}, int(position - 1), int(position - 1));
    change();
    endRemoveRows();
}

template <typename Change>
void BrowseModel::replaceEntry(const Queue<BrowseEntry>& queue, long position, Change change) {
    if (&queue != queue_) {
        change();
        return;
    }
    const QString shown = sortTextOf(queue.at(position), field_);
    change();
    if (sortTextOf(queue.at(position), field_) == shown)
        return;
    const QModelIndex row = index(int(position - 1));
    emit dataChanged(row, row, {Qt::DisplayRole});
}
