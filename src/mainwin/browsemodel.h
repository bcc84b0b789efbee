#pragma once

#include "browsequeues.h"

#include <QAbstractListModel>

// The browse list's rows: one per entry of the active queue, showing its sort text.
class BrowseModel : public QAbstractListModel {
public:
    explicit BrowseModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void show(const Queue<BrowseEntry>* queue, SortField field);
    // The queue changed under the model.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const Queue<BrowseEntry>* queue_ = nullptr;
    SortField field_ = SortField::TitleKey;
};
