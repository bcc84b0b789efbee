#pragma once

#include "storage/itemfile.h"
#include "succeeded.h"

#include <gtest/gtest.h>

// A file the program must not take for an item file: refused for writing and for reading.
inline void expectNotAnItemFile(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_EQ(file.open().code(), ErrorCode::InvalidRecordDeclaration);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.open(OpenMode::ReadOnly | OpenMode::DenyNone).code(),
              ErrorCode::InvalidRecordDeclaration);
    // Checked as the window's start-up checks it, against a layout worked out ahead.
    ItemFile ahead(r);
    ahead.file().prepareLayoutCheck();
    ahead.setName(name);
    EXPECT_EQ(ahead.open().code(), ErrorCode::InvalidRecordDeclaration);
    EXPECT_FALSE(ahead.isOpen());
}
