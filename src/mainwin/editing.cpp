// Adding, saving, deleting and undoing items.
#include "orvanta.h"

#include "browselist.h"
#include "infowin/notices.h"
#include "platform/modal.h"
#include "platform/stdtime.h"
#include "storage/checks.h"

#include <QAction>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>

namespace {
// Long enough to be read after a glance at the list.
constexpr int toldForMs = 20'000;

QString quoted(const ItemRecord& item) {
    return QStringLiteral("'%1'").arg(item.TITLE.trimmed());
}
} // namespace

void Orvanta::stampAsNew(ItemRecord& record) {
    ItemIdentity now{std::int32_t(StdTime::today()), std::int32_t(StdTime::clock())};
    const auto order = [](ItemIdentity i) { return std::pair(i.createdDate, i.createdTime); };
    if (order(now) <= order(lastNewIdentity_))
        now = {lastNewIdentity_.createdDate, lastNewIdentity_.createdTime + 1};
    lastNewIdentity_ = now;
    record.CREATEDDATE = now.createdDate;
    record.CREATEDTIME = now.createdTime;
}

void Orvanta::ADDRECORD() {
    MOV.DELETED = 1;
    stampAsNew(MOV);
    MOV.CHANGEDDATE = MOV.CREATEDDATE;
    MOV.CHANGEDTIME = MOV.CREATEDTIME;
    ZEPHIRA.add();
    PENDINGADD = ZEPHIRA.position();
    enableNewAndDuplicate(false);
    activeBuffer() = BrowseEntry{};
    activeBuffer().POINTER = PENDINGADD;
    ACTQUEUE->add();
    model_->refresh();
    selectRow(int(ACTQUEUE->records()));
    DISPLAYSELECTION();
    giveFocus(Feq::MOV_TITLE);
}

void Orvanta::newItem(bool duplicate) {
    const QString copied = quoted(MOV);
    UNDO.SORTKEY = CURRENTSORTKEY;
    UNDO.KEYTYPE = CURRENTKEYTYPE;
    UNDO.OLDPOINTER = CURRENTPOINTER;
    if (!duplicate) {
        MOV.clear();
        if (!(CURRENTTEXT == "ALL"))
            MOV.CATEGORY = CURRENTTEXT;
    }
    ADDRECORD();
    CURRENTPOINTER = PENDINGADD;
    UNDO.ACTION = UndoAction::NewItem;
    UNDO.POINTER = CURRENTPOINTER;
    UNDO.FILEGENERATION = fileGeneration_;
    UNDOQUEUE.add();
    // New and Duplicate stay off until the copy is saved or dropped: a second copy
    // would leave the first one behind unsaved.
    enableUndo(true);
    tellDone(duplicate
                 ? QStringLiteral("Added a copy of %1. %2 takes it away.").arg(copied, undoKey())
                 : QStringLiteral("Added a new item. %1 takes it away.").arg(undoKey()));
}

void Orvanta::startEditing() {
    if (PENDINGFIND != 0) {
        enableSave(false);
    } else if (ALLQUEUE.records() > 0) {
        enableSave(true);
        RECORDCHANGED = 1;
    } else {
        PRESSADD();
    }
}

void Orvanta::saveItem() {
    if (!fieldsStorable())
        return;
    if (PENDINGADD != 0 && MOV.TITLE.isBlank()) {
        const int row = selectedRow();
        DELETEPENDINGADD();
        showRowNear(row);
        redraw();
        return;
    }
    saveAndShow();
}

bool Orvanta::fieldsStorable() {
    // A text as it was stored is kept as it is, date or not.
    for (const EntryField& f : fields_) {
        if (typedTextStorable(*f.binding, f.edit->text()) || f.edit->text() == f.binding->read())
            continue;
        tellNotStorable(*f.binding, f.edit->text());
        giveFocus(f.binding->control);
        f.edit->selectAll();
        return false;
    }
    return true;
}

bool Orvanta::leaveShownItem() {
    if (!fieldsStorable())
        return false;
    if (PENDINGADD != 0) {
        if (!MOV.TITLE.isBlank())
            PENDINGADD = 0;
        else
            DELETEPENDINGADD();
    }
    // A save that failed keeps the edits shown, to be saved again: the item is not left.
    saveFailed_ = RECORDCHANGED == 1 && !SAVERECORD();
    if (saveFailed_)
        return false;
    RECORDCHANGED = 0;
    return true;
}

void Orvanta::showRowNear(int row) {
    selectRow(std::min(row, int(ACTQUEUE->records())));
    TOTALENTRIES = ALLQUEUE.records();
    DISPLAYSELECTION();
}

void Orvanta::saveAndShow() {
    PENDINGADD = 0;
    if (!SAVERECORD())
        return;
    const std::int64_t saved = CURRENTPOINTER;
    TOTALENTRIES = ALLQUEUE.records();
    RECORDCHANGED = 0;
    // The saved item's thumbnail was brought up to date as its row was selected.
    if (showSelection() && CURRENTPOINTER != saved)
        refreshThumbnail();
}

bool Orvanta::SAVERECORD() {
    ZEPHIRA.begin();
    CHG = MOV;
    ZEPHIRA.get(CURRENTPOINTER);
    const bool shownRead = errorCode() == ErrorCode::None;
    // The lists keep the shown version until the saved one is in the file.
    const std::int64_t shownPosition = ZEPHIRA.position();
    const long shownRow = shownRead ? rowUnderKey(shownPosition) : 0;
    if (shownRead)
        ZEPHIRA.putDeleted(1);
    else
        setError(ErrorCode::RecordNotFound);
    // Nothing was written: end the transaction, keep the edits and the lists as they were.
    const auto abandon = [this](const QString& caption) {
        CHECKERROR(caption);
        ZEPHIRA.rollback();
        MOV = CHG;
        SELECTCURRENTENTRY();
        redraw();
    };
    if (errorCode() != ErrorCode::None) {
        abandon(QStringLiteral("Can't Save Item"));
        return false;
    }
    UNDO.ACTION = UndoAction::Save;
    UNDO.OLDPOINTER = ZEPHIRA.position();
    MOV = CHG;
    BUILDKEYS();
    MOV.DELETED = 0;
    MOV.CHANGEDDATE = std::int32_t(StdTime::today());
    MOV.CHANGEDTIME = std::int32_t(StdTime::clock());
    ZEPHIRA.add();
    // Both versions or neither: a failed add or commit must not leave the old one deleted.
    if (errorCode() == ErrorCode::None)
        ZEPHIRA.commit();
    if (errorCode() != ErrorCode::None) {
        abandon(QStringLiteral("Can't Add Saved Record"));
        return false;
    }
    replaceQueueEntry(shownPosition, shownRow);
    INSERTCATEGORY();
    INSERTARTIST();
    if (tabLabel(CURRENTTAB - Feq::ALL) != CURRENTTEXT.trimmed()) {
        ++CURRENTTAB;
        selectTab(CURRENTTAB);
    }
    CURRENTPOINTER = ZEPHIRA.position();
    CURRENTSORTKEY = LISTBYSTARS == 1 ? MOV.ARTISTKEY.text() : MOV.TITLEKEY.text();
    UNDO.POINTER = CURRENTPOINTER;
    UNDO.FILEGENERATION = fileGeneration_;
    UNDOQUEUE.add();
    PENDINGADD = 0;
    if (!(CURRENTTEXT == "ALL"))
        BUILDTABQUEUE();
    enableNewAndDuplicate(true);
    enableUndo(true);
    // Told as any change is: a message of an earlier command would name the wrong undo.
    tellDone(QStringLiteral("Saved %1. %2 undoes the save.").arg(quoted(MOV), undoKey()));
    SELECTCURRENTENTRY();
    return true;
}

void Orvanta::DELETEPENDINGADD() {
    if (PENDINGADD == 0)
        return;
    const ItemRecord shown = MOV;
    ZEPHIRA.begin();
    ZEPHIRA.get(PENDINGADD);
    // Only the pending record itself, still unsaved, may go.
    if (errorCode() == ErrorCode::None && MOV.DELETED == 1) {
        DELETEQUEUE();
        ZEPHIRA.get(PENDINGADD);
        ZEPHIRA.remove();
    }
    if (errorCode() == ErrorCode::None)
        ZEPHIRA.commit();
    // A copy that could not be removed stays in the file marked deleted, as it was written,
    // and goes at the next load; the lists no longer show it either way.
    if (errorCode() != ErrorCode::None) {
        CHECKERROR(QStringLiteral("Can't Delete Element"));
        ZEPHIRA.rollback();
    }
    MOV = shown;
    // A shown item that is gone has nothing left to save.
    if (CURRENTPOINTER == PENDINGADD) {
        CURRENTPOINTER = 0;
        RECORDCHANGED = 0;
        enableSave(false);
    }
    PENDINGADD = 0;
    enableNewAndDuplicate(true);
}

void Orvanta::deleteItem() {
    const int row = selectedRow();
    if (PENDINGADD != 0) {
        DELETEPENDINGADD();
        showRowNear(row);
        tellDone(QStringLiteral("Removed the new item, which was never saved."));
        return;
    }
    if (ACTQUEUE->records() == 0 || CURRENTPOINTER == 0)
        return;
    UNDO.ACTION = UndoAction::Delete;
    UNDO.POINTER = CURRENTPOINTER;
    UNDO.SORTKEY = CURRENTSORTKEY;
    UNDO.KEYTYPE = CURRENTKEYTYPE;
    UNDO.FILEGENERATION = fileGeneration_;
    UNDOQUEUE.add();
    // The deleted version keeps what is in the fields, unsaved edits included.
    const ItemRecord edited = MOV;
    ZEPHIRA.get(CURRENTPOINTER);
    DELETEQUEUE();
    MOV = edited;
    MOV.DELETED = 1;
    ZEPHIRA.put();
    if (errorCode() != ErrorCode::None) {
        // The item is still in the file: its rows come back from the shown copy (the file
        // may not be readable until the fault is gone), with nothing to undo.
        CHECKERROR(QStringLiteral("Can't Delete Element"));
        UNDOQUEUE.get(UNDOQUEUE.records());
        UNDOQUEUE.remove();
        if (UNDOQUEUE.records() == 0)
            enableUndo(false);
        MOV = CURRENTRECORD;
        insertQueueAt(CURRENTPOINTER);
        if (!(CURRENTTEXT == "ALL"))
            BUILDTABQUEUE();
        SELECTCURRENTENTRY();
        MOV = edited;
        MOV.DELETED = 0;
        redraw();
        return;
    }
    enableUndo(true);
    // The edits went into the deleted version; nothing is left to save.
    RECORDCHANGED = 0;
    enableSave(false);
    showRowNear(row);
    list_->setFocus();
    tellDone(QStringLiteral("Deleted %1. %2 brings it back.").arg(quoted(edited), undoKey()));
}

bool Orvanta::undoable(const UndoEntry& entry) {
    clearError();
    if (entry.FILEGENERATION != fileGeneration_)
        return false;
    const auto recordIs = [](std::int64_t position, std::uint8_t deleted) {
        ZEPHIRA.get(position);
        return errorCode() == ErrorCode::None && MOV.DELETED == deleted;
    };
    const ItemRecord shown = MOV;
    bool ok = true;
    switch (entry.ACTION) {
    case UndoAction::Save:
        ok = recordIs(entry.POINTER, 0) && recordIs(entry.OLDPOINTER, 1);
        break;
    case UndoAction::Delete:
        ok = recordIs(entry.POINTER, 1);
        break;
    default:
        break;
    }
    MOV = shown;
    return ok;
}

bool Orvanta::undoWritten(const QString& caption, const ItemRecord& shown) {
    if (errorCode() == ErrorCode::None)
        return true;
    // The file keeps what it had and so do the lists, which were not touched: the file
    // may not be readable until the fault is gone. The entry stays to be tried again.
    CHECKERROR(caption);
    ZEPHIRA.rollback();
    MOV = shown;
    redraw();
    return false;
}

bool Orvanta::typingUnsaved() const {
    if (RECORDCHANGED == 0)
        return false;
    return !(MOV == CURRENTRECORD) ||
           std::any_of(fields_.begin(), fields_.end(),
                       [](const EntryField& f) { return f.edit->text() != f.binding->read(); });
}

void Orvanta::dropTyping() {
    MOV = CURRENTRECORD;
    RECORDCHANGED = 0;
    enableSave(false);
    redraw();
    refreshThumbnail();
    tellDone(QStringLiteral("Dropped the unsaved changes to %1.").arg(quoted(MOV)));
}

void Orvanta::tellDone(const QString& text) {
    statusBar()->showMessage(text, toldForMs);
}

QString Orvanta::undoKey() const {
    return menuItems_.value(Feq::ZEPHUNDO)->shortcut().toString(QKeySequence::NativeText);
}

void Orvanta::undo() {
    // Typing not yet saved is one thing to undo, before the last save.
    if (typingUnsaved()) {
        dropTyping();
        return;
    }
    // Entries whose records are gone (purged by a reload) or belong to another file
    // can never be undone: drop them rather than retry them for ever.
    for (;;) {
        UNDOQUEUE.get(UNDOQUEUE.records());
        if (errorCode() != ErrorCode::None)
            return;
        if (undoable(UNDO))
            break;
        // A record that could not be read may still be undone once the file reads again.
        if (errorCode() != ErrorCode::None && errorCode() != ErrorCode::RecordNotFound) {
            CHECKERROR(QStringLiteral("Can't Undo"));
            return;
        }
        if (UNDO.ACTION == UndoAction::NewItem && UNDO.FILEGENERATION == fileGeneration_)
            DELETEPENDINGADD();
        UNDOQUEUE.remove();
        if (UNDOQUEUE.records() == 0) {
            enableUndo(false);
            tellDone(QStringLiteral("There is nothing left to undo."));
            return;
        }
    }
    const UndoEntry entry = UNDO;
    const ItemRecord shown = MOV;
    QString done;
    switch (entry.ACTION) {
    case UndoAction::NewItem:
        done = PENDINGADD != 0 ? QStringLiteral("Took away the new item.")
                               : QStringLiteral("Went back to the item shown before the new one.");
        DELETEPENDINGADD();
        ZEPHIRA.get(entry.OLDPOINTER);
        if (errorCode() == ErrorCode::None) {
            CURRENTSORTKEY = entry.SORTKEY;
            CURRENTKEYTYPE = entry.KEYTYPE;
            SELECTCURRENTENTRY();
            DISPLAYSELECTION();
        } else if (ACTQUEUE->records() > 0) {
            selectRow(1);
            DISPLAYSELECTION();
        } else {
            MOV.clear();
            redraw();
        }
        break;
    case UndoAction::Save:
        // Both rewrites or neither: an item must never end with no live version.
        ZEPHIRA.begin();
        if (errorCode() == ErrorCode::None)
            ZEPHIRA.get(entry.POINTER);
        MOV.DELETED = 1;
        if (errorCode() == ErrorCode::None)
            ZEPHIRA.put();
        if (errorCode() == ErrorCode::None)
            ZEPHIRA.get(entry.OLDPOINTER);
        MOV.DELETED = 0;
        if (errorCode() == ErrorCode::None)
            ZEPHIRA.put();
        if (errorCode() == ErrorCode::None)
            ZEPHIRA.commit();
        if (!undoWritten(QStringLiteral("Can't Put Undo Save Record"), shown))
            return;
        deleteQueueAt(entry.POINTER);
        CURRENTPOINTER = entry.OLDPOINTER;
        insertQueueAt(entry.OLDPOINTER);
        INSERTCATEGORY();
        INSERTARTIST();
        if (!(CURRENTTEXT == "ALL"))
            BUILDTABQUEUE();
        // A save's entry carries no row of its own: select the version brought back.
        CURRENTSORTKEY = LISTBYSTARS == 1 ? MOV.ARTISTKEY.text() : MOV.TITLEKEY.text();
        CURRENTKEYTYPE = 0;
        SELECTCURRENTENTRY();
        DISPLAYSELECTION();
        done = QStringLiteral("Undid the last save of %1.").arg(quoted(MOV));
        break;
    case UndoAction::Delete:
        ZEPHIRA.get(entry.POINTER);
        MOV.DELETED = 0;
        if (errorCode() == ErrorCode::None)
            ZEPHIRA.put();
        if (!undoWritten(QStringLiteral("Can't Undo Delete"), shown))
            return;
        INSERTQUEUE();
        INSERTCATEGORY();
        INSERTARTIST();
        if (!(CURRENTTEXT == "ALL"))
            BUILDTABQUEUE();
        CURRENTSORTKEY = entry.SORTKEY;
        CURRENTKEYTYPE = entry.KEYTYPE;
        SELECTCURRENTENTRY();
        DISPLAYSELECTION();
        done = QStringLiteral("Brought back %1.").arg(quoted(MOV));
        break;
    case UndoAction::RemoveDocument:
        if (!undoDocumentRemoval(entry))
            return;
        done = QStringLiteral("Brought back the removed document.");
        break;
    default:
        break;
    }
    UNDOQUEUE.get(UNDOQUEUE.records());
    UNDOQUEUE.remove();
    if (UNDOQUEUE.records() == 0)
        enableUndo(false);
    TOTALENTRIES = ALLQUEUE.records();
    redraw();
    list_->setFocus();
    if (!done.isEmpty())
        tellDone(done);
}
