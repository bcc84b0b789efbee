#pragma once

#include "documents.h"

#include <functional>
#include <vector>

// The photo path of an item names a picture outside the documents store. Copies of an
// inventory (an archive, Save As, a backup) carry that picture as the item's main photo,
// the path kept as written, so that it moves with the inventory.

struct PhotoPathFile {
    ItemIdentity item;
    QString path; // the file; a relative photo path is taken from the item file's folder
};

// The live items of the item file that have no main photo and whose photo path names a
// file (regular files only, never opened here). Read on a read-only connection of its own.
QString photoPathFiles(const QString& itemFile, std::vector<PhotoPathFile>& out);

// Keeps each photo in the documents folder of storeItemFile and makes it its item's main
// photo in the open file: all the rows or, on a failure, none. progress hears each photo
// done.
QString keepPhotoPaths(KeyedFile& file, const QString& storeItemFile,
                       const std::vector<PhotoPathFile>& photos,
                       const std::function<void(int done, int total)>& progress = {});

// Gives the copy toItemFile, made of fromItemFile, the pictures fromItemFile's items show
// from their photo paths, as their main photos in its own documents.
QString copyPhotoPathsTo(const QString& fromItemFile, const QString& toItemFile);
