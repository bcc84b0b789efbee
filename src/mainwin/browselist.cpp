/*
 * Sets up a table view to act as a plain list: no headers or grid, no editing, one whole row
 * selected at a time.
 */
#include "browselist.h"

#include <QHeaderView>

BrowseList::BrowseList(QWidget* parent) : QTableView(parent) {
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The lower limit goes first, so that a row can be just one line of text high.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height());
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

QModelIndex BrowseList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // In a table, Home and End alone move along the row; with Ctrl they also change the row.
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}
