// The item's documents from the main window: their window, the photo "Add Graphic"
// adds to them, and the undo of a removal.
#include "orvanta.h"

#include "documentswindow.h"
#include "platform/modal.h"

// Items imported without created stamps share them: such an item is given stamps of its
// own, and saved, before it takes documents, so none is ever shown with another item.
bool Orvanta::ownIdentity() {
    if (!inventory_.documents().identityShared(identityOf(shownItem_)))
        return true;
    if (!editor_.fieldsStorable())
        return false;
    editor_.stampAsNew(shownItem_);
    editor_.saveAndShow();
    const ItemRecord shown = shownItem_;
    const bool saved =
        inventory_.items.get(CURRENTPOINTER).ok() && identityOf(shownItem_) == identityOf(shown);
    shownItem_ = shown;
    return saved;
}

void Orvanta::documents() {
    for (const Document& gone :
         runDocumentsWindow(inventory_.documents(), shownItem_, viewerCopies_, written())) {
        editor_.UNDO = UndoEntry{};
        editor_.UNDO.ACTION = UndoAction::RemoveDocument;
        editor_.UNDO.POINTER = CURRENTPOINTER;
        editor_.UNDO.SORTKEY = CURRENTSORTKEY;
        editor_.UNDO.KEYTYPE = CURRENTKEYTYPE;
        editor_.UNDO.FILEGENERATION = fileGeneration_;
        editor_.UNDO.DOCUMENT = gone.id;
        editor_.UNDOQUEUE.add();
        removedDocuments_.push_back(gone);
        enableUndo(true);
    }
    refreshThumbnail();
}

// The picture just picked is kept with the item too; the item's first photo becomes
// its main photo.
void Orvanta::addPhotoToDocuments() {
    if (!ownIdentity())
        return;
    const QString failure = inventory_.documents().add(
        identityOf(shownItem_), {inventory_.photoFileOf(shownItem_.photoFile.trimmed())});
    if (!failure.isEmpty())
        Modal::message(failure, QStringLiteral("Pick a Photo"), Modal::Icon::Exclamation);
}

bool Orvanta::undoDocumentRemoval(const UndoEntry& entry) {
    const auto gone = std::find_if(removedDocuments_.begin(), removedDocuments_.end(),
                                   [&](const Document& d) { return d.id == entry.DOCUMENT; });
    if (gone == removedDocuments_.end())
        return true;
    if (const QString failure = inventory_.documents().restore(*gone); !failure.isEmpty()) {
        Modal::message(failure, QStringLiteral("Can't Undo"), Modal::Icon::Exclamation);
        return false;
    }
    removedDocuments_.erase(gone);
    // The item the document was removed from is shown, with the photo it may have given.
    if (entry.POINTER != CURRENTPOINTER) {
        CURRENTSORTKEY = entry.SORTKEY;
        CURRENTKEYTYPE = entry.KEYTYPE;
        selectCurrentEntry();
        showSelectionAndPhoto();
    }
    refreshThumbnail();
    return true;
}
