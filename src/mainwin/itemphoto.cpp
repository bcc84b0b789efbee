/*
 * Looks for the main photo among the item's stored documents first, and otherwise resolves the
 * item's trimmed photo path.
 */
#include "itemphoto.h"

#include "storage/inventory.h"

#include <algorithm>

ItemPhoto itemPhoto(Inventory& inventory, const ItemRecord& item) {
    std::vector<Document> documents;
    Documents store = inventory.documents();
    if (inventory.items.isOpen() && store.list(identityOf(item), documents).isEmpty()) {
        const auto main = std::find_if(documents.begin(), documents.end(),
                                       [](const Document& d) { return d.mainPhoto; });
        if (main != documents.end()) {
            QString path;
            if (const QString failure = store.verifiedPath(*main, path); !failure.isEmpty())
                return {{}, failure};
            return {path, {}};
        }
    }
    // Reached also when the items file is closed or its documents cannot be listed, not only
    // without a main photo.
    return {inventory.photoFileOf(item.photoFile.trimmed()), {}};
}
