/*
 * Presents the queue last given to show() as flat list rows, reading entries on demand instead of
 * copying them, so the queue must outlive its use here.
 */
#include "browsemodel.h"

#include <QGuiApplication>
#include <QPalette>

void BrowseModel::show(const Queue<BrowseEntry>* queue, SortField field) {
    beginResetModel();
    queue_ = queue;
    field_ = field;
    endResetModel();
}

void BrowseModel::refresh() {
    beginResetModel();
    endResetModel();
}

int BrowseModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !queue_ ? 0 : int(queue_->records());
}

QVariant BrowseModel::data(const QModelIndex& index, int role) const {
    if (!queue_ || index.row() >= queue_->records())
        return {};
    // Queue positions start at 1 and model rows at 0, so row 0 reads position 1.
    const BrowseEntry& entry = queue_->at(index.row() + 1);
    if (role == Qt::ForegroundRole && gone_ && gone_->greyed(entry.POINTER))
        return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    if (role != Qt::DisplayRole)
        return {};
    return sortTextOf(entry, field_);
}
