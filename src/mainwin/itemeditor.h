#pragma once

#include "browsequeues.h"
#include "chosenchanges.h"
#include "storage/documents.h"
#include "storage/inventory.h"

class BrowseLists;
class Orvanta;

// The editing of the item the main window shows: the new item not yet saved, the edits
// not yet saved, save, delete and undo, and the list of what can be undone.
class ItemEditor {
public:
    ItemEditor(Orvanta& window, BrowseLists& lists, Inventory& inventory)
        : window_(window), lists_(lists), inventory_(inventory), item_(inventory.items.record) {}
    ItemEditor(const ItemEditor&) = delete;
    ItemEditor& operator=(const ItemEditor&) = delete;

    // Begins editing the shown item, as typing into one of its fields does.
    void startEditing();
    // What the undo list holds.
    long undoEntries() const { return UNDOQUEUE.records(); }

private:
    friend class Orvanta;

    void addRecord();
    // Created stamps of a new item, which are its identity: now, or a hundredth after the
    // last new item's, so that two items made within a hundredth never share one.
    void stampAsNew(ItemRecord& record);
    // False when nothing was saved: the failure was told, the edits are still shown.
    bool saveRecord();
    void deletePendingAdd();
    // Whether the undo's rewrites were made; if not, told and rolled back.
    bool undoWritten(const Result& written, const QString& caption, const ItemRecord& shown);
    // A new item: blank, a copy of the shown one, or keeping what keptFrom gives the next.
    void newItem(bool duplicate, const ItemRecord* keptFrom = nullptr);
    // Saves the shown item, then adds a new one that keeps some of its fields.
    void saveAndAddAnother();
    void saveItem();
    void deleteItem();
    void undo();
    // Whether the form holds edits not yet saved, typed or from the item windows.
    bool typingUnsaved() const;
    // Shows the item as it was saved, without the edits.
    void dropTyping();
    bool itemShown();
    // Saves the edited item as a row change does before the user leaves it; false
    // when a field holds what cannot be stored, and the item stays shown.
    bool leaveShownItem();
    // Whether every field's text can be stored; if not the user is told and taken there.
    bool fieldsStorable();
    // Shows the row at the place of one removed, or the last one.
    void showRowNear(int row);
    void saveShownItem();
    // Runs the history or description window, saving the item only if its text changed.
    void editItemText(void (*textWindow)(ItemRecord& item));
    bool saveAndShow();
    // Success when the entry can be undone; 35 when it never can (its records are gone or
    // changed, or it is of another file); another failure when they could not be read.
    Result undoable(const UndoEntry& entry);
    // Removes the last undo entry.
    void dropLastUndo();
    // Sets the fields on every item at the positions, or deletes them, as one step to undo.
    void changeChosen(const std::vector<std::int64_t>& positions,
                      const std::vector<FieldChange>& fields);
    void deleteChosen(const std::vector<std::int64_t>& chosen);
    void addManyEntry(std::uint8_t action, std::vector<VersionStep> steps);
    void showChanged(const std::vector<std::int64_t>& gone, const std::vector<LiveVersion>& live,
                     const std::vector<VersionStep>& steps);
    bool undoMany(const UndoEntry& entry, QString& done);
    Result manyUndoable(const UndoEntry& entry);

    Orvanta& window_;
    // The window's lists, kept up as items are saved, removed and restored.
    BrowseLists& lists_;
    // The inventory the edits are saved in.
    Inventory& inventory_;
    // The shown item, which the fields edit: the record the inventory's file reads into and
    // writes from.
    ItemRecord& item_;
    std::int64_t PENDINGADD = 0;
    std::uint8_t RECORDCHANGED = 0;
    Queue<UndoEntry> UNDOQUEUE;
    UndoEntry& UNDO = UNDOQUEUE.buffer;
    bool saveFailed_ = false; // the last leave of the shown item was stopped by its save
    ItemIdentity lastNewIdentity_;
    // The steps of each change of many items in the undo list, by its entry's MANY.
    std::vector<std::vector<VersionStep>> manySteps_;
};
