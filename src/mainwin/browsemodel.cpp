/*
 * Serves the rows of a queue it only points at, turning Qt's row numbers from 0 into the queue's
 * from 1.
 */
#include "browsemodel.h"

void BrowseModel::show(const Queue<BrowseEntry>* queue, SortField field) {
    beginResetModel();
    queue_ = queue;
    field_ = field;
    endResetModel();
}

void BrowseModel::refresh() {
    // A reset drops the view's selection, so a row must be selected anew.
    beginResetModel();
    endResetModel();
}

int BrowseModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !queue_ ? 0 : int(queue_->records());
}

QVariant BrowseModel::data(const QModelIndex& index, int role) const {
    if (!queue_ || role != Qt::DisplayRole || index.row() >= queue_->records())
        return {};
    return sortTextOf(queue_->at(index.row() + 1), field_);
}
