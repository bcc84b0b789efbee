// Adding, saving, deleting and undoing the shown item.
#include "itemeditor.h"

#include "orvanta.h"

#include "browselist.h"
#include "infowin/notices.h"
#include "keepfornext.h"
#include "platform/modal.h"
#include "platform/stdtime.h"
#include "storage/checks.h"

#include <QAction>
#include <QLineEdit>
#include <QTabBar>

namespace {
QString quoted(const ItemRecord& item) {
    return QStringLiteral("'%1'").arg(item.title.trimmed());
}
} // namespace

void ItemEditor::stampAsNew(ItemRecord& record) {
    ItemIdentity now{std::int32_t(StdTime::today()), std::int32_t(StdTime::clock())};
    const auto order = [](ItemIdentity i) { return std::pair(i.createdDate, i.createdTime); };
    if (order(now) <= order(lastNewIdentity_))
        now = {lastNewIdentity_.createdDate, lastNewIdentity_.createdTime + 1};
    lastNewIdentity_ = now;
    record.createdDate = now.createdDate;
    record.createdTime = now.createdTime;
}

void ItemEditor::addRecord() {
    item_.deleted = 1;
    stampAsNew(item_);
    item_.changedDate = item_.createdDate;
    item_.changedTime = item_.createdTime;
    tellError(inventory_.items.add(), QStringLiteral("Can't Add Item"));
    pendingNew_ = inventory_.items.position();
    window_.enableNewAndDuplicate(false);
    lists_.activeBuffer() = BrowseEntry{};
    lists_.activeBuffer().POINTER = pendingNew_;
    lists_.activeList->add();
    window_.model().refresh();
    window_.selectRow(int(lists_.activeList->records()));
    window_.showSelectionAndPhoto();
    window_.giveFocus(Feq::MOV_TITLE);
}

void ItemEditor::newItem(bool duplicate, const ItemRecord* keptFrom) {
    const QString copied = quoted(item_);
    undoList_.buffer.SORTKEY = window_.shownSortKey_;
    undoList_.buffer.KEYTYPE = window_.shownKeyType_;
    undoList_.buffer.OLDPOINTER = window_.shownPosition_;
    if (!duplicate) {
        item_.clear();
        if (!(window_.shownTabText() == "ALL"))
            item_.category = window_.shownTabText();
        if (keptFrom)
            keepForNextItem(*keptFrom, item_);
    }
    addRecord();
    window_.shownPosition_ = pendingNew_;
    undoList_.buffer.ACTION = UndoAction::NewItem;
    undoList_.buffer.POINTER = window_.shownPosition_;
    undoList_.buffer.FILEGENERATION = window_.fileGeneration();
    undoList_.add();
    // New and Duplicate stay off until the copy is saved or dropped: a second copy
    // would leave the first one behind unsaved.
    window_.enableUndo(true);
    window_.tellDone(
        duplicate
            ? QStringLiteral("Added a copy of %1. %2 takes it away.").arg(copied, window_.undoKey())
            : QStringLiteral("Added a new item. %1 takes it away.").arg(window_.undoKey()));
}

void ItemEditor::startEditing() {
    if (window_.findTab_ != 0) {
        window_.enableSave(false);
    } else if (lists_.allItems.records() > 0) {
        window_.enableSave(true);
        shownEdited_ = 1;
    } else {
        tellPressAdd();
    }
}

void ItemEditor::saveItem() {
    if (!fieldsStorable())
        return;
    if (pendingNew_ != 0 && item_.title.isBlank()) {
        const int row = window_.selectedRow();
        deletePendingAdd();
        showRowNear(row);
        window_.redraw();
        return;
    }
    saveAndShow();
}

bool ItemEditor::fieldsStorable() {
    // A text as it was stored is kept as it is, date or not.
    for (const Orvanta::EntryField& f : window_.fields_) {
        const AmountsAndDates& written = window_.written();
        if (typedTextStorable(*f.binding, f.edit->text(), written) ||
            f.edit->text() == f.binding->read(item_, written))
            continue;
        tellNotStorable(*f.binding, f.edit->text(), written);
        window_.giveFocus(f.binding->control);
        f.edit->selectAll();
        return false;
    }
    return true;
}

bool ItemEditor::leaveShownItem() {
    if (!fieldsStorable())
        return false;
    if (pendingNew_ != 0) {
        if (!item_.title.isBlank())
            pendingNew_ = 0;
        else
            deletePendingAdd();
    }
    // A save that failed keeps the edits shown, to be saved again: the item is not left.
    saveFailed_ = shownEdited_ == 1 && !saveRecord();
    if (saveFailed_)
        return false;
    shownEdited_ = 0;
    return true;
}

void ItemEditor::showRowNear(int row) {
    window_.selectRow(std::min(row, int(lists_.activeList->records())));
    window_.totalItems_ = lists_.allItems.records();
    window_.showSelectionAndPhoto();
}

bool ItemEditor::saveAndShow() {
    pendingNew_ = 0;
    if (!saveRecord())
        return false;
    const std::int64_t saved = window_.shownPosition_;
    window_.totalItems_ = lists_.allItems.records();
    shownEdited_ = 0;
    // The saved item's thumbnail was brought up to date as its row was selected.
    if (window_.showSelection() && window_.shownPosition_ != saved)
        window_.refreshThumbnail();
    return true;
}

void ItemEditor::saveAndAddAnother() {
    // Found items are only shown: a new one is added on the other tabs.
    if (window_.findTab_ != 0 || !fieldsStorable())
        return;
    if (pendingNew_ != 0 && item_.title.isBlank()) {
        saveItem();
        return;
    }
    if ((shownEdited_ == 1 || pendingNew_ != 0) && !saveAndShow())
        return;
    if (lists_.allItems.records() == 0 && pendingNew_ == 0 && window_.shownPosition_ == 0) {
        newItem(false);
        return;
    }
    const ItemRecord saved = item_;
    newItem(false, &saved);
}

bool ItemEditor::saveRecord() {
    const Result begun = inventory_.items.begin();
    // The edits, which reading the shown version into the item replaces.
    const ItemRecord edited = item_;
    const bool shownRead = begun && inventory_.items.get(window_.shownPosition_);
    // The lists keep the shown version until the saved one is in the file.
    const std::int64_t shownPosition = inventory_.items.position();
    const long shownRow = shownRead ? lists_.rowUnderKey(shownPosition) : 0;
    const Result marked = !begun ? begun
                          : shownRead
                              ? inventory_.items.putDeleted(1)
                              : Result::failure(ErrorCode::RecordNotFound, inventory_.items.name());
    // Nothing was written: end the transaction, keep the edits and the lists as they were.
    // The failure is told rather than the rollback's.
    const auto abandon = [this, &edited](const Result& failure, const QString& caption) {
        tellError(failure, caption);
        (void)inventory_.items.rollback();
        item_ = edited;
        window_.selectCurrentEntry();
        window_.redraw();
    };
    if (!marked) {
        abandon(marked, QStringLiteral("Can't Save Item"));
        return false;
    }
    undoList_.buffer.ACTION = UndoAction::Save;
    undoList_.buffer.OLDPOINTER = inventory_.items.position();
    item_ = edited;
    buildKeys(item_);
    item_.deleted = 0;
    item_.changedDate = std::int32_t(StdTime::today());
    item_.changedTime = std::int32_t(StdTime::clock());
    Result added = inventory_.items.add();
    // Both versions or neither: a failed add or commit must not leave the old one deleted.
    if (added)
        added = inventory_.items.commit();
    if (!added) {
        abandon(added, QStringLiteral("Can't Add Saved Record"));
        return false;
    }
    lists_.replaceQueueEntry(shownPosition, shownRow);
    lists_.insertCategory();
    lists_.insertRoom();
    if (window_.tabLabel(window_.shownTab_ - Feq::ALL) != window_.shownTabText().trimmed()) {
        ++window_.shownTab_;
        window_.selectTab(window_.shownTab_);
    }
    window_.shownPosition_ = inventory_.items.position();
    window_.shownSortKey_ = lists_.byRoom == 1 ? item_.roomKey.text() : item_.titleKey.text();
    undoList_.buffer.POINTER = window_.shownPosition_;
    undoList_.buffer.FILEGENERATION = window_.fileGeneration();
    undoList_.add();
    pendingNew_ = 0;
    if (!(window_.shownTabText() == "ALL"))
        lists_.buildTabQueue();
    window_.enableNewAndDuplicate(true);
    window_.enableUndo(true);
    // Told as any change is: a message of an earlier command would name the wrong undo.
    window_.tellDone(
        QStringLiteral("Saved %1. %2 undoes the save.").arg(quoted(item_), window_.undoKey()));
    window_.selectCurrentEntry();
    return true;
}

void ItemEditor::deletePendingAdd() {
    if (pendingNew_ == 0)
        return;
    const ItemRecord shown = item_;
    Result removed = inventory_.items.begin();
    if (removed)
        removed = inventory_.items.get(pendingNew_);
    // Only the pending record itself, still unsaved, may go.
    if (removed && item_.deleted == 1) {
        lists_.deleteQueueAt(inventory_.items.position());
        removed = inventory_.items.get(pendingNew_);
        if (removed)
            removed = inventory_.items.remove();
    }
    if (removed)
        removed = inventory_.items.commit();
    // A copy that could not be removed stays in the file marked deleted, as it was written,
    // and goes at the next load; the lists no longer show it either way. The failure is
    // told rather than the rollback's.
    if (!removed) {
        tellError(removed, QStringLiteral("Can't Delete Element"));
        (void)inventory_.items.rollback();
    }
    item_ = shown;
    // A shown item that is gone has nothing left to save.
    if (window_.shownPosition_ == pendingNew_) {
        window_.shownPosition_ = 0;
        shownEdited_ = 0;
        window_.enableSave(false);
    }
    pendingNew_ = 0;
    window_.enableNewAndDuplicate(true);
}

void ItemEditor::deleteItem() {
    const int row = window_.selectedRow();
    if (pendingNew_ != 0) {
        deletePendingAdd();
        showRowNear(row);
        window_.tellDone(QStringLiteral("Removed the new item, which was never saved."));
        return;
    }
    if (lists_.activeList->records() == 0 || window_.shownPosition_ == 0)
        return;
    if (const std::vector<std::int64_t> chosen = window_.chosenPositions(); chosen.size() > 1) {
        deleteChosen(chosen);
        return;
    }
    undoList_.buffer.ACTION = UndoAction::Delete;
    undoList_.buffer.POINTER = window_.shownPosition_;
    undoList_.buffer.SORTKEY = window_.shownSortKey_;
    undoList_.buffer.KEYTYPE = window_.shownKeyType_;
    undoList_.buffer.FILEGENERATION = window_.fileGeneration();
    undoList_.add();
    // The deleted version keeps what is in the fields, unsaved edits included.
    const ItemRecord edited = item_;
    Result deleted = inventory_.items.get(window_.shownPosition_);
    lists_.deleteQueueAt(inventory_.items.position());
    item_ = edited;
    item_.deleted = 1;
    if (deleted)
        deleted = inventory_.items.put();
    if (!deleted) {
        // The item is still in the file: its rows come back from the shown copy (the file
        // may not be readable until the fault is gone), with nothing to undo.
        tellError(deleted, QStringLiteral("Can't Delete Element"));
        dropLastUndo();
        if (undoList_.records() == 0)
            window_.enableUndo(false);
        item_ = window_.shownAsRead_;
        lists_.insertQueueAt(window_.shownPosition_);
        if (!(window_.shownTabText() == "ALL"))
            lists_.buildTabQueue();
        window_.selectCurrentEntry();
        item_ = edited;
        item_.deleted = 0;
        window_.redraw();
        return;
    }
    window_.enableUndo(true);
    // The edits went into the deleted version; nothing is left to save.
    shownEdited_ = 0;
    window_.enableSave(false);
    showRowNear(row);
    window_.list()->setFocus();
    window_.tellDone(
        QStringLiteral("Deleted %1. %2 brings it back.").arg(quoted(edited), window_.undoKey()));
}

Result ItemEditor::undoable(const UndoEntry& entry) {
    const Result never = Result::failure(ErrorCode::RecordNotFound, inventory_.items.name());
    if (entry.FILEGENERATION != window_.fileGeneration())
        return never;
    const auto recordIs = [this, &never](std::int64_t position, std::uint8_t deleted) {
        // A record the last load is removing behind the window is gone already.
        if (window_.purge_ && window_.purge_->removes(position))
            return never;
        const Result read = inventory_.items.get(position);
        return read && item_.deleted != deleted ? never : read;
    };
    const ItemRecord shown = item_;
    Result possible;
    switch (entry.ACTION) {
    case UndoAction::Save:
        possible = recordIs(entry.POINTER, 0);
        if (possible)
            possible = recordIs(entry.OLDPOINTER, 1);
        break;
    case UndoAction::Delete:
        possible = recordIs(entry.POINTER, 1);
        break;
    case UndoAction::ChangeMany:
    case UndoAction::DeleteMany:
        possible = manyUndoable(entry);
        break;
    default:
        break;
    }
    item_ = shown;
    return possible;
}

void ItemEditor::dropLastUndo() {
    // The last entry is there once read: its removal cannot miss it.
    if (undoList_.get(undoList_.records()))
        (void)undoList_.remove();
}

bool ItemEditor::undoWritten(const Result& written, const QString& caption,
                             const ItemRecord& shown) {
    if (written)
        return true;
    // The file keeps what it had and so do the lists, which were not touched: the file
    // may not be readable until the fault is gone. The entry stays to be tried again. The
    // failure is told rather than the rollback's.
    tellError(written, caption);
    (void)inventory_.items.rollback();
    item_ = shown;
    window_.redraw();
    return false;
}

bool ItemEditor::typingUnsaved() const {
    if (shownEdited_ == 0)
        return false;
    return !(item_ == window_.shownAsRead_) ||
           std::any_of(window_.fields_.begin(), window_.fields_.end(),
                       [this](const Orvanta::EntryField& f) {
                           return f.edit->text() != f.binding->read(item_, window_.written());
                       });
}

void ItemEditor::dropTyping() {
    item_ = window_.shownAsRead_;
    shownEdited_ = 0;
    window_.enableSave(false);
    window_.redraw();
    window_.refreshThumbnail();
    window_.tellDone(QStringLiteral("Dropped the unsaved changes to %1.").arg(quoted(item_)));
}

void ItemEditor::undo() {
    // Typing not yet saved is one thing to undo, before the last save.
    if (typingUnsaved()) {
        dropTyping();
        return;
    }
    // Entries whose records are gone (purged by a reload) or belong to another file
    // can never be undone: drop them rather than retry them for ever.
    for (;;) {
        if (!undoList_.get(undoList_.records()))
            return;
        const Result possible = undoable(undoList_.buffer);
        if (possible)
            break;
        // A record that could not be read may still be undone once the file reads again.
        if (possible.code() != ErrorCode::RecordNotFound) {
            tellError(possible, QStringLiteral("Can't Undo"));
            return;
        }
        if (undoList_.buffer.ACTION == UndoAction::NewItem &&
            undoList_.buffer.FILEGENERATION == window_.fileGeneration())
            deletePendingAdd();
        if (undoList_.buffer.ACTION == UndoAction::ChangeMany ||
            undoList_.buffer.ACTION == UndoAction::DeleteMany)
            manySteps_[std::size_t(undoList_.buffer.MANY)] = {};
        dropLastUndo();
        if (undoList_.records() == 0) {
            window_.enableUndo(false);
            window_.tellDone(QStringLiteral("There is nothing left to undo."));
            return;
        }
    }
    const UndoEntry entry = undoList_.buffer;
    const ItemRecord shown = item_;
    QString done;
    switch (entry.ACTION) {
    case UndoAction::NewItem:
        done = pendingNew_ != 0 ? QStringLiteral("Took away the new item.")
                                : QStringLiteral("Went back to the item shown before the new one.");
        deletePendingAdd();
        if (inventory_.items.get(entry.OLDPOINTER)) {
            window_.shownSortKey_ = entry.SORTKEY;
            window_.shownKeyType_ = entry.KEYTYPE;
            window_.selectCurrentEntry();
            window_.showSelectionAndPhoto();
        } else if (lists_.activeList->records() > 0) {
            window_.selectRow(1);
            window_.showSelectionAndPhoto();
        } else {
            item_.clear();
            window_.redraw();
        }
        break;
    case UndoAction::Save: {
        // Both rewrites or neither: an item must never end with no live version.
        Result written = inventory_.items.begin();
        if (written)
            written = inventory_.items.get(entry.POINTER);
        item_.deleted = 1;
        if (written)
            written = inventory_.items.put();
        if (written)
            written = inventory_.items.get(entry.OLDPOINTER);
        item_.deleted = 0;
        if (written)
            written = inventory_.items.put();
        if (written)
            written = inventory_.items.commit();
        if (!undoWritten(written, QStringLiteral("Can't Put Undo Save Record"), shown))
            return;
        lists_.deleteQueueAt(entry.POINTER);
        window_.shownPosition_ = entry.OLDPOINTER;
        lists_.insertQueueAt(entry.OLDPOINTER);
        lists_.insertCategory();
        lists_.insertRoom();
        if (!(window_.shownTabText() == "ALL"))
            lists_.buildTabQueue();
        // A save's entry carries no row of its own: select the version brought back.
        window_.shownSortKey_ = lists_.byRoom == 1 ? item_.roomKey.text() : item_.titleKey.text();
        window_.shownKeyType_ = 0;
        window_.selectCurrentEntry();
        window_.showSelectionAndPhoto();
        done = QStringLiteral("Undid the last save of %1.").arg(quoted(item_));
        break;
    }
    case UndoAction::Delete: {
        Result written = inventory_.items.get(entry.POINTER);
        item_.deleted = 0;
        if (written)
            written = inventory_.items.put();
        if (!undoWritten(written, QStringLiteral("Can't Undo Delete"), shown))
            return;
        lists_.insertQueueAt(inventory_.items.position());
        lists_.insertCategory();
        lists_.insertRoom();
        if (!(window_.shownTabText() == "ALL"))
            lists_.buildTabQueue();
        window_.shownSortKey_ = entry.SORTKEY;
        window_.shownKeyType_ = entry.KEYTYPE;
        window_.selectCurrentEntry();
        window_.showSelectionAndPhoto();
        done = QStringLiteral("Brought back %1.").arg(quoted(item_));
        break;
    }
    case UndoAction::ChangeMany:
    case UndoAction::DeleteMany:
        if (!undoMany(entry, done))
            return;
        break;
    case UndoAction::RemoveDocument:
        if (!window_.undoDocumentRemoval(entry))
            return;
        done = QStringLiteral("Brought back the removed document.");
        break;
    case UndoAction::Worth:
        if (!window_.undoWorthChange(entry))
            return;
        done = QStringLiteral("Put back the worth and status as they were.");
        break;
    default:
        break;
    }
    dropLastUndo();
    if (undoList_.records() == 0)
        window_.enableUndo(false);
    window_.totalItems_ = lists_.allItems.records();
    window_.redraw();
    window_.list()->setFocus();
    if (!done.isEmpty())
        window_.tellDone(done);
}

bool ItemEditor::itemShown() {
    if (lists_.allItems.records() > 0 && window_.shownPosition_ != 0)
        return true;
    tellPressAdd();
    return false;
}

// The photo and text windows edit the shown item; it is saved as a new version and
// shown again, so the next save starts from what was saved here.
void ItemEditor::saveShownItem() {
    if (lists_.allItems.records() == 0 || window_.shownPosition_ == 0)
        return;
    if (fieldsStorable()) {
        saveAndShow();
        return;
    }
    // Kept with the other edits, to be saved once the fields are put right.
    shownEdited_ = 1;
    window_.enableSave(true);
}

// Looking at a text is no change: only a text changed in its window is saved.
void ItemEditor::editItemText(void (*textWindow)(ItemRecord& item)) {
    const ItemRecord before = item_;
    textWindow(item_);
    if (!(item_ == before))
        saveShownItem();
}
