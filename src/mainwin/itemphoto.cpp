#include "itemphoto.h"

#include "storage/documents.h"
#include "storage/itemfile.h"

#include <algorithm>

ItemPhoto itemPhoto() {
    std::vector<Document> documents;
    Documents store(ZEPHIRA.file());
    if (ZEPHIRA.isOpen() && store.list(identityOf(MOV), documents).isEmpty()) {
        const auto main = std::find_if(documents.begin(), documents.end(),
                                       [](const Document& d) { return d.mainPhoto; });
        if (main != documents.end()) {
            QString path;
            if (const QString failure = store.verifiedPath(*main, path); !failure.isEmpty())
                return {{}, failure};
            return {path, {}};
        }
    }
    return {photoFileOf(MOV.photoFile.trimmed()), {}};
}
